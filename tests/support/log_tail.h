#pragma once

#include "core/log.h"

#include <string>
#include <vector>

namespace zent {

/// Reads what is written to the log from now on. Make it after any `FreshHome`.
class LogTail {
public:
    /// The lines since the last call, without time stamp, host tag and instance number.
    std::vector<std::string> take_lines() {
        std::vector<std::string> lines;
        for (const auto& line : juce::StringArray::fromLines(take_text()))
            if (line.isNotEmpty())
                lines.push_back(without_prefix(line).toStdString());
        return lines;
    }

private:
    juce::String take_text() {
        juce::FileInputStream stream(file);
        stream.setPosition(position);
        const auto text = stream.readString();
        position = stream.getPosition();
        return text;
    }

    static juce::String without_prefix(const juce::String& line) {
        const auto text = line.fromFirstOccurrenceOf("] ", false, false);
        return text.startsWithChar('(') ? text.fromFirstOccurrenceOf(") ", false, false) : text;
    }

    const Logging keeps_log_open;
    const juce::File file = LogFile::location();
    juce::int64 position = file.getSize();
};

} // namespace zent
