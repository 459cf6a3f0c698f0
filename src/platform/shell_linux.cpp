#include "platform/shell.h"

#include "platform/data_roots.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zent {
namespace {

/// The opener fails at once, but may stay for as long as the program that it has started.
constexpr int OPENER_WAIT_MS = 500;

juce::File trash_dir() {
    const auto data_home = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {});
    const auto root = data_home.startsWith("/") ? juce::File(data_home) : user_home_root().getChildFile(".local/share");
    return root.getChildFile("Trash");
}

juce::String trash_record(const juce::File& file) {
    const auto path = juce::URL::addEscapeChars(file.getFullPathName(), true, false).replace("%2F", "/");
    const auto now = juce::Time::getCurrentTime().formatted("%Y-%m-%dT%H:%M:%S");
    return "[Trash Info]\nPath=" + path + "\nDeletionDate=" + now + "\n";
}

} // namespace

// JUCE's own calls would put the path into a shell command.
bool open_file(const juce::File& file) {
    juce::ChildProcess opener;
    if (!opener.start(juce::StringArray{"xdg-open", file.getFullPathName()}, 0))
        return false;
    return !opener.waitForProcessToFinish(OPENER_WAIT_MS) || opener.getExitCode() == 0;
}

bool reveal_file(const juce::File& file) {
    return open_file(file.isDirectory() ? file : file.getParentDirectory());
}

// As the freedesktop trash rules ask: creating the info record claims the name, and only then the file is moved.
bool move_to_trash(const juce::File& file) {
    const auto trash = trash_dir();
    const auto files = trash.getChildFile("files");
    const auto infos = trash.getChildFile("info");
    if (!file.existsAsFile() || !files.createDirectory() || !infos.createDirectory())
        return false;
    chmod(trash.getFullPathName().toRawUTF8(), S_IRWXU);

    for (int number = 1;; ++number) {
        const auto name = "/" + file.getFileNameWithoutExtension() + (number > 1 ? "." + juce::String(number) : "") +
                          file.getFileExtension();
        const juce::File target(files.getFullPathName() + name);
        const juce::File info(infos.getFullPathName() + name + ".trashinfo");
        if (target.exists())
            continue;

        const int handle = open(info.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (handle < 0 && errno == EEXIST)
            continue;
        if (handle < 0)
            return false;

        const auto record = trash_record(file).toStdString();
        const bool recorded = write(handle, record.data(), record.size()) == std::ssize(record);
        if (close(handle) == 0 && recorded && file.moveFileTo(target))
            return true;
        info.deleteFile();
        return false;
    }
}

} // namespace zent
