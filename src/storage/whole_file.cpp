/*
 * Puts new content in a file's place in one step, so that the target does not pass through a
 * half-written state. The bytes go to a temporary file in the target's folder, its size is
 * compared with the number asked for, and a rename then puts it over the target. The writers of
 * text, trees and memory blocks all pass through the same function, which stops at the first
 * failure and deletes the temporary file.
 */
#include "storage/whole_file.h"

#include "platform/file_status.h"
#include "storage/file_names.h"

#include <filesystem>

namespace zent {
namespace {

namespace fs = std::filesystem;

// The char8_t string makes the path decode the bytes as UTF-8. From a plain string, Windows would
// read them in its own code page and miss names such as "é".
fs::path to_path(const juce::File& file) {
    const auto utf8 = file.getFullPathName().toStdString();
    return std::u8string(utf8.begin(), utf8.end());
}

constexpr auto TEMPORARY_EXTENSION = ".tmp";

WriteOutcome fail(WriteProblem problem, const juce::String& detail) {
    return {problem, detail};
}

WriteOutcome write_and_check(const juce::File& file, const void* data, size_t num_bytes) {
    {
        // The inner block closes the stream before the size is read and the file renamed: Windows
        // may refuse to rename a file that is still open.
        juce::FileOutputStream stream(file);
        if (stream.failedToOpen())
            return fail(WriteProblem::no_access, stream.getStatus().getErrorMessage());
        if (num_bytes > 0)
            stream.write(data, num_bytes);
        stream.flush();
        if (stream.getStatus().failed())
            return fail(WriteProblem::incomplete, stream.getStatus().getErrorMessage());
    }

    // A full disk can cut a write short without raising an error.
    if (file.getSize() != static_cast<juce::int64>(num_bytes))
        return fail(WriteProblem::incomplete, "The file could not be written completely");
    return {};
}

/// JUCE's moves delete the target first, or fall back to copying over it. This one is a single step.
WriteOutcome rename_over(const juce::File& temporary, const juce::File& target) {
    std::error_code error;
    // The renamed file brings its own permissions along, so it takes the old file's first. The
    // rename sets `error` afresh, so a failure here does not fail the write.
    if (const auto old_status = fs::status(to_path(target), error); fs::exists(old_status))
        fs::permissions(to_path(temporary), old_status.permissions(), error);

    fs::rename(to_path(temporary), to_path(target), error);
    return error ? fail(WriteProblem::not_replaced, juce::String(error.message())) : WriteOutcome();
}

juce::File follow_links(const juce::File& file) {
    std::error_code error;
    if (!fs::is_symlink(to_path(file), error))
        return file;

    const auto target = fs::canonical(to_path(file), error).u8string();
    return error ? file : juce::File(juce::String::fromUTF8(reinterpret_cast<const char*>(target.c_str())));
}

} // namespace

WriteOutcome write_file_wholly(const juce::File& file, const void* data, size_t num_bytes) {
    if (file == juce::File())
        return fail(WriteProblem::no_access, "No file is named");

    const auto target = follow_links(file);
    const auto kind = file_kind(target);
    if (kind == FileKind::FOLDER)
        return fail(WriteProblem::no_access, "A folder has this name");
    // A pipe or a device, say, which a link may lead to: no file of ours is to take its place.
    if (kind == FileKind::OTHER)
        return fail(WriteProblem::no_access, "It is no regular file");
    // On POSIX systems a rename needs rights to the folder, not to the file, so it would replace a
    // write-protected file too.
    if (target.exists() && !target.hasWriteAccess())
        return fail(WriteProblem::no_access, "The file is write-protected");

    // The same folder means the same volume, as a single-step rename needs.
    const auto temporary = child_file(target.getParentDirectory(), "." + juce::Uuid().toString() + TEMPORARY_EXTENSION);
    auto outcome = write_and_check(temporary, data, num_bytes);
    if (outcome.was_ok())
        outcome = rename_over(temporary, target);
    if (!outcome.was_ok())
        temporary.deleteFile();
    return outcome;
}

juce::Result write_whole_file(const juce::File& file, const void* data, size_t num_bytes) {
    return write_file_wholly(file, data, num_bytes).as_result();
}

juce::Result write_whole_file(const juce::File& file, const juce::MemoryBlock& bytes) {
    return write_whole_file(file, bytes.getData(), bytes.getSize());
}

juce::Result write_text_file(const juce::File& file, const juce::String& text) {
    // The count leaves out the closing zero: "né" gives three bytes.
    return write_whole_file(file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::Result write_tree_file(const juce::File& file, const juce::ValueTree& tree) {
    if (!tree.isValid())
        return juce::Result::fail("There is nothing to write");

    juce::MemoryOutputStream bytes;
    tree.writeToStream(bytes);
    return write_whole_file(file, bytes.getData(), bytes.getDataSize());
}

bool is_write_temporary(const juce::File& file) {
    // A dot, the 32 hexadecimal digits of a new id, and the extension.
    constexpr int ID_LENGTH = 32;
    const auto name = file.getFileName();
    // Rebuilding the name from its middle part tests both ends at once: "notes.txt" gives "txt",
    // and ".txt.tmp" differs from it.
    const auto id =
        name.fromFirstOccurrenceOf(".", false, false).upToLastOccurrenceOf(TEMPORARY_EXTENSION, false, false);
    return name == "." + id + TEMPORARY_EXTENSION && id.length() == ID_LENGTH && id.containsOnly("0123456789abcdef");
}

} // namespace zent
