#include "storage/whole_file.h"

#include "storage/file_names.h"

#include <filesystem>

namespace zent {
namespace {

namespace fs = std::filesystem;

fs::path to_path(const juce::File& file) {
    const auto utf8 = file.getFullPathName().toStdString();
    return std::u8string(utf8.begin(), utf8.end());
}

juce::Result write_and_check(const juce::File& file, const void* data, size_t num_bytes) {
    {
        juce::FileOutputStream stream(file);
        if (stream.failedToOpen())
            return stream.getStatus();
        if (num_bytes > 0)
            stream.write(data, num_bytes);
        stream.flush();
        if (stream.getStatus().failed())
            return stream.getStatus();
    }

    // A full disk can cut a write short without raising an error.
    if (file.getSize() != static_cast<juce::int64>(num_bytes))
        return juce::Result::fail("The file could not be written completely");
    return juce::Result::ok();
}

/// JUCE's moves delete the target first, or fall back to copying over it. This one is a single step.
juce::Result rename_over(const juce::File& temporary, const juce::File& target) {
    std::error_code error;
    if (const auto old_status = fs::status(to_path(target), error); fs::exists(old_status))
        fs::permissions(to_path(temporary), old_status.permissions(), error);

    fs::rename(to_path(temporary), to_path(target), error);
    return error ? juce::Result::fail(error.message()) : juce::Result::ok();
}

juce::File follow_links(const juce::File& file) {
    std::error_code error;
    if (!fs::is_symlink(to_path(file), error))
        return file;

    const auto target = fs::canonical(to_path(file), error).u8string();
    return error ? file : juce::File(juce::String::fromUTF8(reinterpret_cast<const char*>(target.c_str())));
}

} // namespace

juce::Result write_whole_file(const juce::File& file, const void* data, size_t num_bytes) {
    if (file == juce::File())
        return juce::Result::fail("No file is named");

    const auto target = follow_links(file);
    if (target.isDirectory())
        return juce::Result::fail("A folder has this name");
    if (target.exists() && !target.hasWriteAccess())
        return juce::Result::fail("The file is write-protected");

    const auto temporary = child_file(target.getParentDirectory(), "." + juce::Uuid().toString() + ".tmp");
    auto result = write_and_check(temporary, data, num_bytes);
    if (result.wasOk())
        result = rename_over(temporary, target);
    if (result.failed())
        temporary.deleteFile();
    return result;
}

juce::Result write_whole_file(const juce::File& file, const juce::MemoryBlock& bytes) {
    return write_whole_file(file, bytes.getData(), bytes.getSize());
}

juce::Result write_text_file(const juce::File& file, const juce::String& text) {
    return write_whole_file(file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::Result write_tree_file(const juce::File& file, const juce::ValueTree& tree) {
    if (!tree.isValid())
        return juce::Result::fail("There is nothing to write");

    juce::MemoryOutputStream bytes;
    tree.writeToStream(bytes);
    return write_whole_file(file, bytes.getData(), bytes.getDataSize());
}

} // namespace zent
