#pragma once

#include "core/log.h"

#include <string>
#include <string_view>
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
    /// Up to the last line break, since a plug-in on another thread may be halfway through the line after it.
    juce::String take_text() {
        juce::FileInputStream stream(file);
        stream.setPosition(position);
        juce::MemoryBlock bytes;
        stream.readIntoMemoryBlock(bytes);
        const std::string_view text(bytes.begin(), bytes.getSize());
        const auto end = text.find_last_of('\n');
        if (end == std::string_view::npos)
            return {};
        position += static_cast<juce::int64>(end + 1);
        return juce::String::fromUTF8(text.data(), static_cast<int>(end + 1));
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
