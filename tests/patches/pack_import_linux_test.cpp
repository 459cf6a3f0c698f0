#include "core/scoped_call.h"
#include "lanes/lane_src_resolver.h"
#include "patches/content_folders.h"
#include "patches/packs/import_lock.h"
#include "patches/packs/import_texts.h"
#include "patches/packs/install_journal.h"
#include "patches/packs/install_recovery.h"
#include "patches/packs/pack_folders.h"
#include "patches/packs/pack_lock.h"
#include "patches/packs/refused_downloads.h"
#include "patches/packs/staging_folder.h"
#include "patches/packs/take_downloads.h"
#include "platform/file_status.h"
#include "storage/file_listing.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "storage/whole_file.h"
#include "support/file_access_linux.h"
#include "support/file_size_limit_linux.h"
#include "support/fresh_home.h"
#include "support/log_tail.h"
#include "support/mounts_linux.h"
#include "support/settled_downloads.h"
#include "support/special_files_linux.h"
#include "vocabulary/settings_keys.h"

#include <gmock/gmock.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

namespace zent {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAre;

std::atomic<bool> are_file_locks_missing{false};
/// Below it, modes cannot be set; empty when they can.
std::string folder_without_modes;

bool keeps_no_modes(const std::string& path) {
    return !folder_without_modes.empty() && path.starts_with(folder_without_modes);
}

std::string path_of_descriptor(int descriptor) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error).string();
}

template <typename Call>
Call system_call(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

/// The ending of the files whose flush to the disk fails; empty when none does.
std::string ending_failing_flush;

/// Below it, a folder that is renamed loses all that it holds; empty when none does.
std::string folder_losing_content;

void lose_content(const char* renamed) {
    const std::string path = renamed;
    std::error_code error;
    if (folder_losing_content.empty() || !path.starts_with(folder_losing_content) ||
        !fs::is_directory(fs::symlink_status(path, error)))
        return;
    for (const auto& entry : fs::directory_iterator(path, error))
        fs::remove_all(entry.path(), error);
}

} // namespace
} // namespace zent

// These stand in for the system's calls while a test says that the disk has no locks, or keeps no modes, as a preloaded
// library would. Through FUSE, a FAT disk answers a change of mode with ENOSYS.
extern "C" __attribute__((visibility("default"))) int flock(int descriptor, int operation) {
    if (zent::are_file_locks_missing) {
        errno = ENOLCK;
        return -1;
    }
    static const auto call = zent::system_call<int (*)(int, int)>("flock");
    return call(descriptor, operation);
}

extern "C" __attribute__((visibility("default"))) int fchmod(int descriptor, mode_t mode) {
    if (zent::keeps_no_modes(zent::path_of_descriptor(descriptor))) {
        errno = ENOSYS;
        return -1;
    }
    static const auto call = zent::system_call<int (*)(int, mode_t)>("fchmod");
    return call(descriptor, mode);
}

extern "C" __attribute__((visibility("default"))) int fchmodat(int folder, const char* path, mode_t mode, int flags) {
    if (zent::keeps_no_modes(std::filesystem::weakly_canonical(path).string())) {
        errno = ENOSYS;
        return -1;
    }
    static const auto call = zent::system_call<int (*)(int, const char*, mode_t, int)>("fchmodat");
    return call(folder, path, mode, flags);
}

extern "C" __attribute__((visibility("default"))) int chmod(const char* path, mode_t mode) {
    return fchmodat(AT_FDCWD, path, mode, 0);
}

extern "C" __attribute__((visibility("default"))) int fsync(int descriptor) {
    if (!zent::ending_failing_flush.empty() &&
        zent::path_of_descriptor(descriptor).ends_with(zent::ending_failing_flush)) {
        errno = EIO;
        return -1;
    }
    static const auto call = zent::system_call<int (*)(int)>("fsync");
    return call(descriptor);
}

// As a FUSE driver of FAT does, which keeps a renamed folder but not what it held.
extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to) {
    static const auto call = zent::system_call<int (*)(const char*, const char*)>("rename");
    const int result = call(from, to);
    if (result == 0)
        zent::lose_content(to);
    return result;
}

namespace zent {
namespace {

/// Every lock fails for as long as this object lives, as on a disk that has none.
struct NoFileLocks {
    NoFileLocks() { are_file_locks_missing = true; }
    ~NoFileLocks() { are_file_locks_missing = false; }
    NoFileLocks(const NoFileLocks&) = delete;
    NoFileLocks& operator=(const NoFileLocks&) = delete;
};

/// Every folder renamed into a place below the folder loses its content for as long as this object lives.
struct RenamesLoseContent {
    explicit RenamesLoseContent(const juce::File& folder) {
        folder_losing_content = folder.getFullPathName().toStdString() + "/";
    }
    ~RenamesLoseContent() { folder_losing_content.clear(); }
    RenamesLoseContent(const RenamesLoseContent&) = delete;
    RenamesLoseContent& operator=(const RenamesLoseContent&) = delete;
};

/// No file or folder below the folder takes a mode for as long as this object lives.
struct NoFileModes {
    explicit NoFileModes(const juce::File& folder) { folder_without_modes = folder.getFullPathName().toStdString(); }
    ~NoFileModes() { folder_without_modes.clear(); }
    NoFileModes(const NoFileModes&) = delete;
    NoFileModes& operator=(const NoFileModes&) = delete;
};

/// A child process that does one thing when it is told to, at some step of the parent's import, and says when it has
/// done it. Make it before the import takes any lock, which the child would share.
class StepChild {
public:
    explicit StepChild(const std::function<bool()>& act) {
        if (pipe(go.data()) != 0 || pipe(done.data()) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(go[1]);
            close(done[0]);
            char byte = 0;
            if (read(go[0], &byte, 1) != 1)
                _exit(2); // The import ended before this step.
            const bool is_done = act();
            (void)!write(done[1], "x", 1);
            _exit(is_done ? 0 : 1);
        }
        close(go[0]);
        close(done[1]);
    }
    StepChild(const StepChild&) = delete;
    StepChild& operator=(const StepChild&) = delete;
    ~StepChild() { (void)finish(); }

    bool is_running() const { return pid > 0; }
    /// Whether the child could be told.
    bool tell() { return write(go[1], "x", 1) == 1; }
    /// Whether the child said it has done it within the time (-1: however long it takes).
    bool wait_until_done(int timeout_ms) {
        pollfd ready{done[0], POLLIN, 0};
        char byte = 0;
        return poll(&ready, 1, timeout_ms) == 1 && (ready.revents & POLLIN) != 0 && read(done[0], &byte, 1) == 1;
    }
    /// Lets a child that was never told end, and gives its status.
    int finish() {
        if (pid <= 0)
            return -1;
        close(go[1]);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        close(done[0]);
        pid = -1;
        return status;
    }

private:
    std::array<int, 2> go{-1, -1};
    std::array<int, 2> done{-1, -1};
    pid_t pid = -1;
};

/// Paths with their contents. A folder's path ends in a slash; a link's content is "-> " and its target; a pipe's is
/// "<pipe>" and a socket's "<socket>".
using Entries = std::vector<std::pair<std::string, std::string>>;
using Files = std::map<std::string, std::string>;

fs::path path_of(const juce::File& file) {
    return file.getFullPathName().toStdString();
}

void write_entries(const juce::File& root, const Entries& entries) {
    for (const auto& [name, content] : entries) {
        const auto path = path_of(root) / name;
        fs::create_directories(path.parent_path());
        if (content.starts_with("-> "))
            fs::create_symlink(content.substr(3), path);
        else if (content == "<pipe>")
            EXPECT_TRUE(make_pipe(path)) << path;
        else if (content == "<socket>")
            EXPECT_TRUE(make_socket(path)) << path;
        else if (!name.ends_with('/'))
            std::ofstream(path) << content;
    }
}

/// Makes each of the archive's entries with this name claim another size, in its local header and in the directory.
void claim_size(const juce::File& archive, const std::string& name, std::uint32_t size) {
    juce::MemoryBlock bytes;
    archive.loadFileAsData(bytes);
    auto* data = static_cast<char*>(bytes.getData());
    // Signature, then the offsets of the size and of the name's length; the name follows the fixed fields.
    const std::tuple<std::uint32_t, int, int, int> records[] = {{0x04034b50, 22, 26, 30}, {0x02014b50, 24, 28, 46}};
    for (const auto& [signature, size_at, name_length_at, name_at] : records)
        for (std::size_t at = 0; at + 46 < bytes.getSize(); ++at)
            if (juce::ByteOrder::littleEndianInt(data + at) == signature &&
                std::string(data + at + name_at, juce::ByteOrder::littleEndianShort(data + at + name_length_at)) ==
                    name)
                for (int i = 0; i < 4; ++i)
                    data[at + static_cast<std::size_t>(size_at + i)] = static_cast<char>(size >> (8 * i));
    archive.replaceWithData(bytes.getData(), bytes.getSize());
}

Files files_in(const juce::File& root) {
    Files files;
    if (root.isDirectory())
        for (const auto& entry : fs::recursive_directory_iterator(path_of(root)))
            if (entry.is_regular_file() && !entry.is_symlink())
                files[entry.path().lexically_relative(path_of(root))] =
                    juce::File(entry.path().string()).loadFileAsString().toStdString();
    return files;
}

/// Every file, folder and link below the root: a folder with a slash at its end, a link as "-> " and its target.
Files tree_in(const juce::File& root) {
    Files tree;
    if (!root.isDirectory())
        return tree;
    for (const auto& entry : fs::recursive_directory_iterator(path_of(root))) {
        const auto name = entry.path().lexically_relative(path_of(root)).string();
        if (entry.is_symlink())
            tree[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            tree[name + "/"] = "";
        else
            tree[name] = juce::File(entry.path().string()).loadFileAsString().toStdString();
    }
    return tree;
}

/// Gives every file and folder below the root, and the root, a time of modification this long ago, as a finished copy
/// that keeps its files' times has them. No link is followed.
void age(const juce::File& root, int seconds = 60) {
    const auto old = juce::Time::getCurrentTime() - juce::RelativeTime::seconds(seconds);
    if (root.isDirectory())
        for (const auto& entry : fs::recursive_directory_iterator(path_of(root)))
            set_modification_time(juce::File(entry.path().string()), old);
    set_modification_time(root, old);
}

juce::File import_lock_file() {
    return user_data_dir().getChildFile(IMPORT_LOCK_NAME);
}

/// The locks' files, which stay in the data folder as the lock of the imports does.
bool is_lock_file(const juce::File& file) {
    return file == import_lock_file() || file.isAChildOf(user_data_dir().getChildFile(PACK_LOCKS_FOLDER)) ||
           file == user_data_dir().getChildFile(PACK_LOCKS_FOLDER);
}

struct Packs : testing::Test, FreshHome {
    Packs() { downloads_dir().createDirectory(); }

    juce::File zip(const Entries& entries, int compression = 6, const char* name = "PackTarvo X.zip") {
        juce::ZipFile::Builder builder;
        const auto link = dir.getChildFile("link to pack");
        for (const auto& [path, content] : entries) {
            if (content.starts_with("-> ")) {
                fs::create_symlink(content.substr(3), path_of(link));
                builder.addFile(link, 0, path);
            } else {
                builder.addEntry(new juce::MemoryInputStream(content.data(), content.size(), true), compression, path,
                                 juce::Time::getCurrentTime());
            }
        }
        juce::MemoryOutputStream bytes;
        builder.writeToStream(bytes, nullptr);
        link.deleteFile();
        const auto archive = downloads_dir().getChildFile(name);
        archive.replaceWithData(bytes.getData(), bytes.getDataSize());
        return archive;
    }

    void import_all() { take_downloads(folders, log, limits, hooks); }

    /// What a start does first, with the hooks given.
    void recover(ContentFolders& content_folders, const ImportHooks& with = {}) {
        recover_pack_installs({content_folders, log, limits, with});
    }

    /// Imports in a child process that kills itself at its `kill_at`th step, and gives its status.
    int import_killed_at(int kill_at) {
        const pid_t child = fork();
        if (child == 0) {
            int num_steps = 0;
            hooks.on_step = [&] {
                if (++num_steps == kill_at)
                    raise(SIGKILL);
            };
            import_all();
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return status;
    }

    /// As the settings file has them, relative to the packs folder.
    /// Empty downloads and packs folders, and for an update a registered pack A that holds one patch.
    void start_over(bool is_update) {
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
        packs_dir().deleteRecursively();
        reload_settings(*settings);
        settings->removeValue(PACK_DIRS);
        if (is_update) {
            write_entries(packs_dir(), {{"A/old.tarvo", "old"}});
            folders.register_pack(packs_dir().getChildFile("A"));
        }
    }

    std::vector<std::string> registered() const {
        std::vector<std::string> names;
        for (const auto& line : juce::StringArray::fromLines(open_settings_file()->getValue(PACK_DIRS)))
            names.push_back(path_of(line).lexically_relative(path_of(packs_dir())));
        return names;
    }

    /// All that an import of the pack `name` has no business with.
    Files files_outside(const char* name) const {
        auto files = files_in(dir);
        std::erase_if(files, [&](const auto& entry) {
            const auto file = juce::File(path_of(dir).string() + "/" + entry.first);
            return file.isAChildOf(packs_dir().getChildFile(name)) || is_in_downloads(file) ||
                   file == LogFile::location() || file == settings_file() || file == refused_downloads_file() ||
                   is_lock_file(file);
        });
        return files;
    }

    /// All of the home folder but the log, the settings, the memory of refused downloads and the locks.
    Files home_tree() const {
        auto tree = tree_in(dir);
        std::erase_if(tree, [&](const auto& entry) {
            const auto file = juce::File(path_of(dir).string() + "/" + entry.first);
            return file == LogFile::location() || file == settings_file() || file == refused_downloads_file() ||
                   is_lock_file(file);
        });
        return tree;
    }

    /// The downloads here are written whole before each import: that a download is taken only when it is finished is
    /// tested on its own.
    PackLimits limits{.settle_seconds = 0};
    ImportHooks hooks;
    LogTail tail;
    Logging log;
    std::unique_ptr<SettingsFile> settings = open_settings_file();
    LaneSrcResolver resolver{log};
    ContentFolders folders{*settings, resolver, log};
};

TEST_F(Packs, AnArchiveBecomesPacksAndALaterOneUpdatesThem) {
    const auto archive = zip({{"readme.txt", "hello"},
                              {"STRINGS/", ""},
                              {"STRINGS/a.tarvo", "one"},
                              {"STRINGS/lane_sources/s", "s"},
                              {"BRASS/", ""},
                              {"BRASS\\sub\\b.tarvo", "b"}},
                             6, "PackTarvo X.ZIP");
    import_all();
    Files expected{{"STRINGS/readme.txt", "hello"},
                   {"STRINGS/a.tarvo", "one"},
                   {"STRINGS/lane_sources/s", "s"},
                   {"BRASS/sub/b.tarvo", "b"}};
    EXPECT_EQ(files_in(packs_dir()), expected);
    EXPECT_THAT(registered(), ElementsAre("BRASS", "STRINGS"));
    EXPECT_TRUE(resolver.has_search_folder(packs_dir().getChildFile("STRINGS/lane_sources")));
    EXPECT_FALSE(archive.exists());

    zip({{"STRINGS/", ""}, {"STRINGS/a.tarvo", "two"}});
    import_all();
    expected["STRINGS/a.tarvo"] = "two";
    EXPECT_EQ(files_in(packs_dir()), expected);
    EXPECT_THAT(registered(), ElementsAre("BRASS", "STRINGS"));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
}

TEST_F(Packs, ADownloadIsTakenOnceEvenWhenItCannotBeDeletedOrRenamed) {
    // Names that the longest file name allows, and ".installed" behind them does not.
    const auto long_archive = "PackTarvo " + std::string(240, 'x') + ".zip";
    const std::string long_folder(250, 'x');
    const char* const not_deleted = " - it stays there as {aside}, which no instance takes";
    const char* const not_renamed =
        " in the downloads folder, and installed nothing of it - it could not be renamed to "
        "{aside}, a name longer than the 255 bytes that this system allows a name";
    struct Case {
        const char* name;
        bool is_zipped;
        std::string download;
        bool can_delete;
        std::string log_line;
    };
    const Case cases[] = {
        {"an archive not deleted", true, "PackTarvo X.zip", false, not_deleted},
        {"an archive not renamed", true, long_archive, true,
         std::string("ERROR - Left zipped pack {download}") + not_renamed},
        {"a folder not deleted", false, "A", false, not_deleted},
        {"a folder one level down not deleted", false, "Outer/A", false, not_deleted},
        {"a folder not renamed", false, long_folder, true, std::string("ERROR - Left pack {download}") + not_renamed},
    };
    for (const auto& [name, is_zipped, download_name, can_delete, log_line] : cases) {
        SCOPED_TRACE(name);
        hooks.delete_download = [can_delete](const juce::File& file) {
            return can_delete && (file.isDirectory() ? delete_folder(file) : file.deleteFile());
        };
        const auto download = downloads_dir().getChildFile(download_name);
        if (is_zipped) // JUCE would write it through a temporary file with a longer name.
            fs::rename(path_of(zip({{"A/", ""}, {"A/p.tarvo", "downloaded"}})), path_of(download));
        else
            write_entries(downloads_dir(),
                          {{download_name + "/lane_sources/", ""}, {download_name + "/p.tarvo", "downloaded"}});
        const bool is_installed = !can_delete; // Only a download that cannot be renamed is not installed.
        const auto aside = download.getFullPathName() + ".installed";
        Files kept;
        for (const auto& [path, content] : files_in(downloads_dir()))
            kept[is_installed ? download_name + ".installed" + path.substr(download_name.size()) : path] = content;

        tail.take_lines();
        import_all();
        const auto expected_line =
            juce::String(log_line).replace("{download}", download.getFullPathName()).replace("{aside}", aside);
        const auto lines = tail.take_lines();
        const auto line_with = [&](const std::string& text) {
            return std::ranges::find_if(lines, [&](const auto& line) { return line.find(text) != std::string::npos; });
        };
        EXPECT_NE(line_with(expected_line.toStdString()), lines.end());
        // The pack is in before the download goes.
        if (is_installed) {
            EXPECT_LT(line_with(" pack content to " + path_of(packs_dir()).string() + "/A"),
                      line_with(" pack from downloads folder "));
        }
        EXPECT_EQ(files_in(downloads_dir()), kept);

        const auto patch = packs_dir().getChildFile("A/p.tarvo");
        ASSERT_EQ(patch.existsAsFile(), is_installed);
        EXPECT_EQ(registered().size(), is_installed ? 1u : 0u);
        if (is_installed) {
            EXPECT_TRUE(patch.replaceWithText("changed by the user"));
        }

        // As every new instance does.
        import_all();
        import_all();
        EXPECT_EQ(files_in(downloads_dir()), kept);
        EXPECT_EQ(files_in(packs_dir()), is_installed ? (Files{{"A/p.tarvo", "changed by the user"}}) : Files{});
        EXPECT_EQ(registered().size(), is_installed ? 1u : 0u);

        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
        packs_dir().deleteRecursively();
        folders.unregister_pack(patch.getParentDirectory());
    }
}

TEST_F(Packs, AnUnpackedPackThatWouldTakeTooMuchIsLeftWhole) {
    const auto elsewhere = dir.getChildFile("Elsewhere/A");
    struct Case {
        const char* name;
        juce::int64 max_bytes;
        juce::int64 packs_free_bytes;
        juce::int64 pack_free_bytes; ///< On the disk of a registered pack A; 0 when there is none.
        std::string log_line;        ///< Part of the error line; empty when the folder is taken.
    };
    const Case cases[] = {
        {"past the limit", 100, 1 << 30, 0,
         "its files would take 101 bytes (101 bytes), more than the 100 bytes (100 bytes) that a pack may hold"},
        {"past the free space", 1000, 1000, 0,
         "its files would take 101 bytes (101 bytes), more than the 1000 bytes (1000 bytes) free on the disk of the "
         "packs folder " +
             path_of(packs_dir()).string() + ", less the 900 bytes (900 bytes) kept free there"},
        {"past the free space of a registered pack's disk", 1000, 1 << 30, 1000,
         "more than the 1000 bytes (1000 bytes) free on the disk of the pack " + path_of(elsewhere).string() +
             ", less the 900 bytes"},
        {"just fits", 101, 1001, 0, ""},
    };
    for (const auto& [name, max_bytes, packs_free_bytes, pack_free_bytes, log_line] : cases) {
        SCOPED_TRACE(name);
        if (pack_free_bytes > 0)
            folders.register_pack(elsewhere);
        limits.max_bytes = max_bytes;
        limits.kept_free_bytes = 900;
        hooks.total_bytes = [](const juce::File&) { return juce::int64{1} << 40; };
        hooks.free_bytes = [&, packs = packs_free_bytes, pack = pack_free_bytes](const juce::File& folder) {
            return folder == elsewhere ? pack : packs;
        };
        write_entries(downloads_dir(), {{"A/lane_sources/s", std::string(100, 's')}, {"A/p.tarvo", "p"}});
        const auto downloaded = files_in(downloads_dir());
        tail.take_lines();
        import_all();

        if (log_line.empty()) {
            EXPECT_EQ(files_in(packs_dir()), downloaded);
            EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
            continue;
        }
        EXPECT_THAT(tail.take_lines(), Contains(AllOf(StartsWith("ERROR - Left pack "), HasSubstr(log_line))));
        EXPECT_EQ(files_in(downloads_dir()), downloaded);
        EXPECT_FALSE(packs_dir().exists());
        EXPECT_FALSE(elsewhere.exists());
        EXPECT_EQ(registered().size(), pack_free_bytes > 0 ? 1u : 0u);
        folders.unregister_pack(elsewhere);
    }
}

TEST_F(Packs, AMissingPackThatIsDownloadedAgainIsSearchedAtOnce) {
    for (const char* name : {"FOLDER", "ZIPPED"})
        folders.register_pack(packs_dir().getChildFile(name));

    write_entries(downloads_dir(), {{"FOLDER/lane_sources/s", "s"}});
    import_all();
    EXPECT_TRUE(resolver.has_search_folder(packs_dir().getChildFile("FOLDER/lane_sources")));

    zip({{"ZIPPED/", ""}, {"ZIPPED/lane_sources/s", "s"}});
    import_all();
    EXPECT_TRUE(resolver.has_search_folder(packs_dir().getChildFile("ZIPPED/lane_sources")));
}

TEST_F(Packs, AHomeWithoutADownloadsFolderSaysSoOnceAndTakesNothing) {
    downloads_dir().deleteRecursively();
    tail.take_lines();
    import_all();
    // A second instance in the same process, as a host makes one to learn the buses before the one it plays.
    import_all();
    const auto said = tail.take_lines();
    EXPECT_EQ(std::ranges::count(said, texts::no_downloads_folder(downloads_dir()).toStdString()), 1)
        << testing::PrintToString(said);
    EXPECT_FALSE(packs_dir().exists());
}

TEST_F(Packs, OtherArchivesAreLeftAlone) {
    zip({{"A/", ""}, {"A/a", "a"}}, 6, "packtarvo A.zip");
    import_all();
    EXPECT_EQ(files_in(downloads_dir()).size(), 1u);
    EXPECT_FALSE(packs_dir().exists());
    EXPECT_THAT(tail.take_lines(),
                Contains("searching for zipped packs - ignored 1 zip archive without \"PackTarvo\" in "
                         "the name: packtarvo A"));
}

TEST_F(Packs, TopFoldersAreFoundFromThePathsOfTheEntriesAndAnArchiveWithoutOneIsNamed) {
    const auto with_packs =
        zip({{"B/b", "b"}, {"B/sub/c", "c"}, {"C\\lane_sources\\s", "s"}, {"D/", ""}}, 6, "PackTarvo Folders.zip");
    const auto without = zip({{"readme.txt", "no folder"}, {"/abs", "no folder either"}}, 6, "PackTarvo None.zip");
    import_all();

    EXPECT_EQ(files_in(packs_dir()), (Files{{"B/b", "b"}, {"B/sub/c", "c"}, {"C/lane_sources/s", "s"}}));
    EXPECT_THAT(registered(), ElementsAre("D", "C", "B"));
    EXPECT_FALSE(with_packs.exists());
    EXPECT_TRUE(without.exists());
    EXPECT_THAT(tail.take_lines(), Contains(StartsWith("ERROR - Left zipped pack " + path_of(without).string() +
                                                       " in the downloads folder - it holds no pack, which would be a "
                                                       "folder at its top")));
}

TEST_F(Packs, AFolderKeepsTheDotsOfItsNameAndAnInstalledPackStaysAsItIs) {
    write_entries(packs_dir(), {{"Glass Pack/a.tarvo", "installed earlier"}});
    folders.register_pack(packs_dir().getChildFile("Glass Pack"));
    write_entries(downloads_dir(), {{"Glass Pack.v2/lane_sources/", ""}, {"Glass Pack.v2/a.tarvo", "v2"}});
    import_all();

    EXPECT_EQ(files_in(packs_dir()),
              (Files{{"Glass Pack/a.tarvo", "installed earlier"}, {"Glass Pack.v2/a.tarvo", "v2"}}));
    EXPECT_THAT(registered(), ElementsAre("Glass Pack.v2", "Glass Pack"));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
}

// A name in lower case is no label: its pack is taken again as a new one, into the folder it has, and listed first.
TEST_F(Packs, APackWhoseNameIsNoLabelIsTakenIntoItsFolderAndRegisteredFirstAgain) {
    for (const bool is_zipped : {false, true}) {
        SCOPED_TRACE(is_zipped ? "zipped" : "a folder");
        settings->removeValue(PACK_DIRS);
        packs_dir().deleteRecursively();
        write_entries(packs_dir(), {{"strings/a.tarvo", "one"}, {"KEYS/k.tarvo", "k"}});
        folders.register_pack(packs_dir().getChildFile("strings"));
        folders.register_pack(packs_dir().getChildFile("KEYS"));
        const Entries download{{"strings/lane_sources/", ""}, {"strings/a.tarvo", "two"}};
        if (is_zipped)
            zip(download);
        else
            write_entries(downloads_dir(), download);
        tail.take_lines();
        import_all();

        EXPECT_EQ(files_in(packs_dir()), (Files{{"strings/a.tarvo", "two"}, {"KEYS/k.tarvo", "k"}}));
        EXPECT_THAT(registered(), ElementsAre("strings", "KEYS"));
        EXPECT_THAT(tail.take_lines(),
                    Contains(StartsWith(
                        std::string(is_zipped ? "Unzipped pack content to " : "Successfully copied pack content to ") +
                        path_of(packs_dir().getChildFile("strings")).string())));
        EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    }
}

TEST_F(Packs, OnlyRegularFilesAndFoldersAreOpenedAndThePackOfAnythingElseIsRefusedByName) {
    const auto downloads = path_of(downloads_dir()).string();
    struct Case {
        const char* name;
        Entries entries;
        std::string named; ///< What the refusal's line names.
    };
    const Case cases[] = {
        {"a link to an endless device", {{"Zero-PackTarvo.zip", "-> /dev/zero"}}, "/Zero-PackTarvo.zip"},
        {"a link to an empty device", {{"Null-PackTarvo.zip", "-> /dev/null"}}, "/Null-PackTarvo.zip"},
        {"a pipe named as an archive", {{"Pipe-PackTarvo.zip", "<pipe>"}}, "/Pipe-PackTarvo.zip"},
        {"a pipe in a pack", {{"P/lane_sources/", ""}, {"P/a.tarvo", "a"}, {"P/deep/p", "<pipe>"}}, "/P/deep/p"},
        {"a socket in a pack", {{"S/lane_sources/", ""}, {"S/s", "<socket>"}}, "/S/s"},
    };
    std::vector<fs::path> pipes;
    for (const auto& [name, entries, named] : cases) {
        write_entries(downloads_dir(), entries);
        for (const auto& [path, content] : entries)
            if (content == "<pipe>")
                pipes.push_back(path_of(downloads_dir()) / path);
    }
    write_entries(downloads_dir(), {{"GOOD/lane_sources/s", "s"}});
    zip({{"Z/", ""}, {"Z/z", "z"}}, 6, "Good-PackTarvo.zip");
    const auto downloaded = std::distance(fs::directory_iterator(downloads), fs::directory_iterator());

    const PipeWatchdog watchdog(pipes, std::chrono::seconds(10));
    import_all();
    EXPECT_FALSE(watchdog.had_to_unblock());

    // The rest is taken all the same.
    EXPECT_EQ(files_in(packs_dir()), (Files{{"GOOD/lane_sources/s", "s"}, {"Z/z", "z"}}));
    EXPECT_EQ(std::distance(fs::directory_iterator(downloads), fs::directory_iterator()), downloaded - 2);
    const auto lines = tail.take_lines();
    for (const auto& [name, entries, named] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THAT(lines, Contains(AllOf(StartsWith("ERROR - "), HasSubstr(downloads + named),
                                          HasSubstr("no regular file but a pipe, a socket or a device"))));
        for (const auto& [path, content] : entries)
            EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(downloads) / path))) << path;
    }
}

TEST_F(Packs, ARefusedArchiveIsNotReadAgainUntilItChanges) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i * i);
    const auto archive = zip({{"A/", ""}, {"A/first", "first"}, {"A/last", text}});
    juce::MemoryBlock good;
    archive.loadFileAsData(good);
    auto damaged = good;
    damaged[damaged.getSize() / 2] ^= 1; // In the last entry's data, found only once it is inflated.
    const auto put = [&](const juce::MemoryBlock& bytes, juce::Time modified) {
        archive.replaceWithData(bytes.getData(), bytes.getSize());
        archive.setLastModificationTime(modified);
    };
    const auto modified = juce::Time::getCurrentTime() - juce::RelativeTime::hours(1);
    const auto path = path_of(archive).string();
    const auto import_lines = [&] {
        tail.take_lines();
        import_all();
        return tail.take_lines();
    };
    const auto not_read_again = Contains(StartsWith("ERROR - Did not read " + path +
                                                    " again, which stays in the downloads folder - it was refused at "
                                                    "an earlier start, and has not changed since"));

    put(damaged, modified);
    EXPECT_THAT(import_lines(), Contains(StartsWith("ERROR - Could not extract A/last from " + path)));
    for (int start = 0; start < 2; ++start) {
        const auto lines = import_lines();
        EXPECT_THAT(lines, not_read_again.Times(1));
        EXPECT_THAT(lines, Not(Contains(HasSubstr("Could not extract"))));
    }

    // The same bytes and times written again are a new download, which is read.
    put(damaged, modified);
    EXPECT_THAT(import_lines(),
                AllOf(Contains(StartsWith("ERROR - Could not extract A/last from " + path)), Not(not_read_again)));

    // As a forgotten line is.
    EXPECT_TRUE(refused_downloads_file().replaceWithText("damaged\n1\t2\tPackTarvo X.zip\n"));
    EXPECT_THAT(import_lines(), Contains(StartsWith("ERROR - Could not extract A/last from " + path)));

    // Mended, it is taken, and the memory of it goes.
    put(good, modified);
    EXPECT_THAT(import_lines(), Not(Contains(StartsWith("ERROR"))));
    EXPECT_EQ(files_in(packs_dir()), (Files{{"A/first", "first"}, {"A/last", text}}));
    EXPECT_FALSE(refused_downloads_file().exists());
}

TEST_F(Packs, AnArchiveRefusedForItsNamesIsNotInflatedAgain) {
    struct Case {
        const char* reason;
        Entries entries;
        std::string name = "PackTarvo X.zip";
    };
    const Case cases[] = {
        {"is longer than the 255 bytes", {{"A/", ""}, {"A/a", "a"}, {"A/" + std::string(300, 'x'), "too long"}}},
        {"a file and a folder of the download have the same place", {{"A/n", "n"}, {"A/n/m", "m"}}},
        // The longest name that the disk allows, which ".installed" behind it would take past that.
        {"could not be renamed to", {{"A/", ""}, {"A/a", "a"}}, "PackTarvo " + std::string(241, 'x') + ".zip"},
    };
    for (const auto& [reason, entries, name] : cases) {
        SCOPED_TRACE(reason);
        // JUCE would write a long name through a temporary file with a longer name.
        const auto archive = downloads_dir().getChildFile(name);
        fs::rename(path_of(zip(entries)), path_of(archive));
        const auto path = path_of(archive).string();
        tail.take_lines();
        import_all();
        EXPECT_THAT(tail.take_lines(), Contains(AllOf(StartsWith("ERROR - "), HasSubstr(reason))));

        for (int start = 0; start < 2; ++start) {
            import_all();
            const auto lines = tail.take_lines();
            EXPECT_THAT(lines, Contains(StartsWith("ERROR - Did not read " + path + " again")).Times(1));
            EXPECT_THAT(lines, Not(Contains(HasSubstr(reason))));
        }
        EXPECT_TRUE(archive.exists());
        EXPECT_FALSE(packs_dir().exists());
        archive.deleteFile();
    }
}

TEST_F(Packs, ADownloadWhoseFilesCannotBeStagedIsNamedToTheUser) {
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };

    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i * i);
    const auto archive = zip({{"A/", ""}, {"A/last", text}});
    juce::MemoryBlock bytes;
    archive.loadFileAsData(bytes);
    bytes[bytes.getSize() / 2] ^= 1;
    archive.replaceWithData(bytes.getData(), bytes.getSize());
    import_all();
    EXPECT_THAT(told, ElementsAre(AllOf(StartsWith("Could not install PackTarvo X.zip - "),
                                        HasSubstr("the entry is damaged"), HasSubstr("It stays in Downloads"))));
    EXPECT_TRUE(archive.deleteFile());

    told.clear();
    write_entries(downloads_dir(), {{"B/lane_sources/", ""}, {"B/big", std::string(1 << 20, 'b')}});
    {
        const FileSizeLimit limit(1 << 19);
        import_all();
    }
    EXPECT_THAT(told, ElementsAre(AllOf(StartsWith("Could not install B - "),
                                        HasSubstr(path_of(downloads_dir()).string() + "/B/big could not be copied"))));
    EXPECT_EQ(files_in(downloads_dir()).size(), 1u);
    EXPECT_FALSE(packs_dir().exists());
}

// A user who moved the packs to a disk of their own, and linked the packs folder to them, still gets new packs and
// updates: a pack built in the data folder could not be renamed into place there.
TEST_F(Packs, APacksFolderLinkedToAnotherDiskTakesPacks) {
    const auto other_disk = juce::File("/dev/shm").getChildFile(juce::Uuid().toString());
    ASSERT_TRUE(user_data_dir().createDirectory());
    if (!other_disk.createDirectory() || on_same_disk(other_disk, user_data_dir()))
        GTEST_SKIP() << "no memory disk beside the home folder's";
    fs::create_directory_symlink(path_of(other_disk), path_of(packs_dir()));

    zip({{"A/", ""}, {"A/a", "new"}, {"A/kept", "kept"}});
    import_all();
    EXPECT_EQ(files_in(other_disk), (Files{{"A/a", "new"}, {"A/kept", "kept"}}));
    EXPECT_THAT(registered(), ElementsAre("A"));

    zip({{"A/", ""}, {"A/a", "newer"}});
    import_all();
    EXPECT_EQ(files_in(other_disk), (Files{{"A/a", "newer"}, {"A/kept", "kept"}}));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    other_disk.deleteRecursively();
}

// As an install names a download that it could not delete, or an older version's install that was cut off left it.
TEST_F(Packs, ADownloadThatAnInstallSetAsideIsNamedInTheLogAndLeft) {
    write_entries(downloads_dir(), {{"Strings.installed/lane_sources/s", "s"},
                                    {"Outer/Keys.installed/lane_sources/k", "k"},
                                    {"Photos.installed/p", "not a pack"}});
    fs::rename(path_of(zip({{"A/", ""}, {"A/a", "a"}})), path_of(downloads_dir()) / "PackTarvo X.zip.installed");
    const auto downloaded = files_in(downloads_dir());
    tail.take_lines();
    import_all();

    const auto lines = tail.take_lines();
    for (const char* name : {"Strings.installed", "Outer/Keys.installed", "PackTarvo X.zip.installed"})
        EXPECT_THAT(lines, Contains(AllOf(StartsWith("Passed over " + path_of(downloads_dir()).string() + "/" + name +
                                                     " in the downloads folder - an install took it"),
                                          HasSubstr("it is installed again"))));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Photos"))));
    EXPECT_EQ(files_in(downloads_dir()), downloaded);
    EXPECT_FALSE(packs_dir().exists());
}

TEST_F(Packs, ALackOfFreeSpaceIsCheckedAgainAtTheNextStart) {
    hooks.free_bytes = [](const juce::File&) { return juce::int64{0}; };
    const auto archive = zip({{"A/", ""}, {"A/a", "a"}});
    import_all();
    EXPECT_TRUE(archive.exists());

    hooks.free_bytes = free_bytes_on_disk;
    import_all();
    EXPECT_FALSE(archive.exists());
    EXPECT_EQ(files_in(packs_dir()), (Files{{"A/a", "a"}}));
}

// The space a download needs is kept free by the share of its disk that this can spare.
TEST_F(Packs, AFolderRegisteredOnASmallDiskIsUpdatedAndTheDiskThatLimitsIsNamed) {
    const auto small = dir.getChildFile("small");
    const SmallDisk disk(small, 200 << 20);
    if (!disk.is_mounted_ok())
        GTEST_SKIP() << "a disk in memory needs root";
    write_entries(small, {{"STRINGS/lane_sources/s", "s"}, {"STRINGS/a.tarvo", "a"}});
    folders.register_pack(small.getChildFile("STRINGS"));

    const std::string update(29, 'u');
    zip({{"STRINGS/", ""}, {"STRINGS/b.tarvo", update}}, 6, "STRINGS-PackTarvo.zip");
    tail.take_lines();
    import_all();
    EXPECT_EQ(files_in(small.getChildFile("STRINGS")),
              (Files{{"a.tarvo", "a"}, {"b.tarvo", update}, {"lane_sources/s", "s"}}));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());

    // One that claims more than the small disk can spare.
    const auto archive = zip({{"STRINGS/", ""}, {"STRINGS/c.tarvo", "c"}}, 6, "STRINGS-PackTarvo.zip");
    claim_size(archive, "STRINGS/c.tarvo", 195 << 20);
    tail.take_lines();
    import_all();
    EXPECT_TRUE(archive.existsAsFile());
    const auto kept_free = " free on the disk of the pack " + path_of(small).string() +
                           "/STRINGS, less the 10.0 MB (10485760 bytes) kept free there";
    EXPECT_THAT(tail.take_lines(), Contains(AllOf(StartsWith("ERROR - Left zipped pack "), HasSubstr(kept_free))));
}

// Another program fills the disk while the download is written there, leaving room for one more file after another.
TEST_F(Packs, ADiskThatFillsWhileADownloadIsWrittenToItKeepsTheDownloadOutOnlyUntilSpaceIsFreed) {
    const auto small = dir.getChildFile("small");
    constexpr int PAGE = 4096; // What a file takes at least on a disk in memory.
    const SmallDisk disk(small, 64 * PAGE);
    if (!disk.is_mounted_ok())
        GTEST_SKIP() << "a disk in memory needs root";
    const auto pack = small.getChildFile("STRINGS");
    write_entries(small, {{"STRINGS/lane_sources/s", "s"}});
    folders.register_pack(pack);
    Entries update{{"STRINGS/", ""}};
    for (int index = 0; index < 8; ++index)
        update.emplace_back("STRINGS/" + std::to_string(index) + ".tarvo", std::string(100, 'u'));

    const auto filler = dir.getChildFile("small/filler");
    int num_full = 0;
    for (int room = 1; room < 8; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " files");
        ASSERT_TRUE(pack.deleteRecursively());
        write_entries(small, {{"STRINGS/lane_sources/s", "s"}});
        const auto before = files_in(pack);
        const auto free_bytes = free_bytes_on_disk(small);
        ASSERT_GT(free_bytes, room * PAGE);
        std::ofstream(path_of(filler)) << std::string(static_cast<std::size_t>(free_bytes - room * PAGE), 'f');
        ASSERT_EQ(free_bytes_on_disk(small), room * PAGE);

        const auto archive = zip(update, 6, "STRINGS-PackTarvo.zip");
        tail.take_lines();
        import_all();
        const auto lines = tail.take_lines();
        EXPECT_EQ(files_in(pack), before);
        EXPECT_TRUE(archive.existsAsFile());
        num_full += std::ranges::count_if(lines, [](const std::string& line) {
            return line.starts_with("ERROR - ") && line.find(" its files would take ") == std::string::npos;
        });

        ASSERT_TRUE(filler.deleteFile());
        import_all();
        EXPECT_EQ(files_in(pack).size(), 9u);
        EXPECT_FALSE(archive.exists());
    }
    EXPECT_GT(num_full, 2) << "the disk filled only a few times";

    // The other program fills the disk up at one step of the install after another.
    int num_failed = 0;
    for (int fill_at = 1; fill_at < 100; ++fill_at) {
        SCOPED_TRACE("filled at step " + std::to_string(fill_at));
        ASSERT_TRUE(pack.deleteRecursively());
        write_entries(small, {{"STRINGS/lane_sources/s", "s"}});
        const auto archive = zip(update, 6, "Strings-PackTarvo.zip");
        StepChild other([&] {
            std::ofstream file(path_of(filler));
            const std::string block(PAGE, 'f');
            while (file << block << std::flush) {
            }
            return free_bytes_on_disk(small) < PAGE;
        });
        ASSERT_TRUE(other.is_running());
        int num_steps = 0;
        bool is_filled = false;
        hooks.on_step = [&] {
            if (++num_steps == fill_at)
                is_filled = other.tell() && other.wait_until_done(-1);
        };
        import_all();
        hooks.on_step = nullptr;
        const int status = other.finish();
        if (!is_filled)
            break; // The install ended before this step.
        EXPECT_EQ(status, 0);
        num_failed += archive.exists();

        ASSERT_TRUE(filler.deleteFile());
        import_all();
        EXPECT_EQ(files_in(pack).size(), 9u);
        EXPECT_FALSE(archive.exists());
    }
    EXPECT_GT(num_failed, 2) << "the disk filled only a few times before the install was done";
}

// What stops an install in the place it goes to, or comes from, is found before the archive is inflated where it can
// be, and is said once: a later start reads the download again only once it or that place has changed.
TEST_F(Packs, AnInstallThatItsPlaceStopsIsToldOnceAndNotTriedAgainUntilTheDownloadOrThePlaceChanges) {
    if (geteuid() != 0)
        GTEST_SKIP() << "a read-only folder and a file that the user may not read need root to make";
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
    // Its last entry is damaged, which only inflating finds.
    const auto put_archive = [&](const Entries& entries) {
        const auto archive = zip(entries);
        juce::MemoryBlock bytes;
        archive.loadFileAsData(bytes);
        bytes[bytes.getSize() / 2] ^= 1;
        archive.replaceWithData(bytes.getData(), bytes.getSize());
        return path_of(archive).string();
    };
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i * i);
    const auto start = [&] {
        told.clear();
        tail.take_lines();
        import_all();
        return tail.take_lines();
    };
    const auto inflated = Contains(HasSubstr("Could not extract"));

    {
        SCOPED_TRACE("a read-only downloads folder");
        const auto path = put_archive({{"A/", ""}, {"A/a", "a"}, {"A/last", text}});
        write_entries(downloads_dir(), {{"B/lane_sources/b", "b"}});
        const auto folder_path = path_of(downloads_dir()).string() + "/B";
        ReadOnlyFolder read_only(downloads_dir());
        if (!read_only.is_read_only())
            GTEST_SKIP() << "no folder can be mounted read-only here";
        const auto reason = "the downloads folder " + path_of(downloads_dir()).string() + " is read-only";
        EXPECT_THAT(start(), AllOf(Contains(AllOf(StartsWith("ERROR - "), HasSubstr(path), HasSubstr(reason))),
                                   Contains(AllOf(StartsWith("ERROR - "), HasSubstr(folder_path), HasSubstr(reason))),
                                   Not(inflated)));
        EXPECT_THAT(told, UnorderedElementsAre(AllOf(HasSubstr("PackTarvo X.zip"), HasSubstr(reason)),
                                               AllOf(StartsWith("Could not install B - "), HasSubstr(reason))));
        const auto again = start();
        EXPECT_THAT(again, AllOf(Contains(StartsWith("ERROR - Did not read " + path + " again")).Times(1),
                                 Contains(StartsWith("ERROR - Did not read " + folder_path + " again")).Times(1),
                                 Not(Contains(HasSubstr(reason))), Not(inflated)));
        EXPECT_THAT(told, IsEmpty());

        read_only.release();
        EXPECT_THAT(start(), inflated);
        EXPECT_EQ(files_in(packs_dir()), (Files{{"B/lane_sources/b", "b"}}));
        for (const auto& folder : {downloads_dir(), packs_dir()})
            folder.deleteRecursively();
        downloads_dir().createDirectory();
    }
    {
        SCOPED_TRACE("a file of the pack that the user may not read");
        write_entries(packs_dir(), {{"A/a", "old"}, {"A/secret", "root's"}});
        folders.register_pack(packs_dir().getChildFile("A"));
        const auto secret = path_of(packs_dir()) / "A/secret";
        chmod(secret.c_str(), 0600);
        const auto path = put_archive({{"A/", ""}, {"A/a", "new"}, {"A/last", text}});
        ASSERT_EQ(
            std::system(("chown -R 65534:65534 " + path_of(dir).string() + " && chown 0:0 " + secret.string()).c_str()),
            0);
        const auto reason = "the pack's file " + secret.string() + " cannot be read";
        {
            const AsAnotherUser user;
            EXPECT_THAT(start(), AllOf(Contains(AllOf(StartsWith("ERROR - "), HasSubstr(reason))), Not(inflated)));
            EXPECT_THAT(told, ElementsAre(HasSubstr(reason)));
            EXPECT_THAT(start(), AllOf(Contains(StartsWith("ERROR - Did not read " + path + " again")).Times(1),
                                       Not(Contains(HasSubstr(reason))), Not(inflated)));
            EXPECT_THAT(told, IsEmpty());
        }
        chmod(secret.c_str(), 0644);
        {
            const AsAnotherUser user;
            EXPECT_THAT(start(), inflated);
        }
        EXPECT_EQ(files_in(packs_dir()), (Files{{"A/a", "old"}, {"A/secret", "root's"}}));
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
    }
    {
        SCOPED_TRACE("a write that fails while the archive is inflated");
        const auto archive = zip({{"B/", ""}, {"B/big", std::string(1 << 20, 'b')}});
        const auto path = path_of(archive).string();
        {
            const FileSizeLimit limit(1 << 19);
            EXPECT_THAT(start(), Contains(StartsWith("ERROR - Could not extract B/big from " + path)));
            EXPECT_THAT(told, ElementsAre(HasSubstr("could not be written")));
            EXPECT_THAT(start(),
                        AllOf(Contains(StartsWith("ERROR - Did not read " + path + " again")).Times(1), Not(inflated)));
            EXPECT_THAT(told, IsEmpty());
        }
        // Downloaded again.
        archive.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::hours(1));
        start();
        EXPECT_FALSE(archive.exists());
        EXPECT_EQ(files_in(packs_dir().getChildFile("B")), (Files{{"big", std::string(1 << 20, 'b')}}));
    }
}

// A pack goes in by a rename in the folder that holds it. Where that folder cannot be written, that is found before a
// byte is staged, and said once: a later start reads the download again only once it or the folder has changed.
TEST_F(Packs, APackWhoseFolderCannotBeWrittenInIsRefusedBeforeItIsStaged) {
    if (geteuid() != 0)
        GTEST_SKIP() << "a read-only folder needs root to make";
    write_entries(packs_dir(), {{"A/a", "old"}});
    folders.register_pack(packs_dir().getChildFile("A"));
    int num_steps = 0;
    hooks.on_step = [&] { ++num_steps; };
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
    const auto reason = "the folder " + path_of(packs_dir()).string() + ", which holds the pack, is read-only";
    for (const char* pack : {"A", "NEW"}) {
        SCOPED_TRACE(pack);
        const auto archive = zip({{std::string(pack) + "/", ""}, {std::string(pack) + "/a", "new"}});
        const auto before = home_tree();
        {
            ReadOnlyFolder read_only(packs_dir());
            if (!read_only.is_read_only())
                GTEST_SKIP() << "no folder can be mounted read-only here";
            for (const bool is_first : {true, false}) {
                told.clear();
                tail.take_lines();
                import_all();
                const auto lines = tail.take_lines();
                EXPECT_EQ(num_steps, 0);
                EXPECT_EQ(home_tree(), before);
                EXPECT_THAT(lines, Contains(AllOf(StartsWith("ERROR - "), HasSubstr(reason))).Times(is_first ? 1 : 0));
                EXPECT_THAT(told, Contains(HasSubstr(reason)).Times(is_first ? 1 : 0));
            }
        }
        import_all();
        EXPECT_FALSE(archive.exists());
        EXPECT_EQ(files_in(packs_dir().getChildFile(pack)), (Files{{"a", "new"}}));
        num_steps = 0;
    }
}

// A FAT disk keeps no file modes and no hard links: its files are copied, and without their modes.
TEST_F(Packs, APacksFolderOnAFatDiskTakesNewPacksAndUpdates) {
    const FatDisk fat(dir.getChildFile("fat.img"), dir.getChildFile("fat"));
    if (!fat.is_mounted_ok())
        GTEST_SKIP() << "no exFAT disk could be mounted: that needs root, /dev/fuse, a loop device, mkfs.exfat and "
                        "mount.exfat-fuse";
    // The driver takes any mode without a word; FAT through FUSE refuses to be given one.
    const NoFileModes no_modes(dir.getChildFile("fat"));
    fs::create_directory_symlink(path_of(dir.getChildFile("fat")), path_of(packs_dir()));
    // The disk is far smaller than what a large disk keeps free.

    zip({{"A/", ""}, {"A/a", "new"}, {"A/kept", "kept"}});
    write_entries(downloads_dir(), {{"B/lane_sources/s", "s"}, {"B/b", "b"}});
    tail.take_lines();
    import_all();
    EXPECT_THAT(tail.take_lines(), Not(Contains(StartsWith("ERROR"))));
    EXPECT_EQ(files_in(packs_dir()),
              (Files{{"A/a", "new"}, {"A/kept", "kept"}, {"B/b", "b"}, {"B/lane_sources/s", "s"}}));
    EXPECT_THAT(registered(), UnorderedElementsAre("A", "B"));

    zip({{"A/", ""}, {"A/a", "newer"}});
    write_entries(downloads_dir(), {{"B/lane_sources/s", "t"}});
    import_all();
    EXPECT_EQ(files_in(packs_dir()),
              (Files{{"A/a", "newer"}, {"A/kept", "kept"}, {"B/b", "b"}, {"B/lane_sources/s", "t"}}));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());

    // Where no file can be linked, the pack's own files are copied into its new copy; one cut short at its end, as on
    // a disk that fills up, must not take the place of the whole one.
    write_entries(packs_dir(), {{"A/long", std::string(10000, 'l')}});
    const auto before = files_in(packs_dir());
    const auto archive = zip({{"A/", ""}, {"A/a", "newest"}});
    {
        const FileSizeLimit limit(5000);
        import_all();
    }
    EXPECT_EQ(files_in(packs_dir()), before);
    EXPECT_TRUE(archive.existsAsFile());
}

// exFAT, as FAT, takes "Bass.tarvo" and "bass.tarvo" for one name, so that one of two such files of a download would
// be lost there. That is found before anything is staged where the disk holds an entry to ask, and else once the pack's
// folder is made there.
TEST_F(Packs, NamesThatOnlyCaseTellsApartAreRefusedOnADiskThatIgnoresCase) {
    const auto fat_folder = dir.getChildFile("fat");
    const FatDisk fat(dir.getChildFile("fat.img"), fat_folder);
    if (!fat.is_mounted_ok())
        GTEST_SKIP() << "no exFAT disk could be mounted: that needs root, /dev/fuse, a loop device, mkfs.exfat and "
                        "mount.exfat-fuse";
    const NoFileModes no_modes(fat_folder);
    fs::create_directory_symlink(path_of(fat_folder), path_of(packs_dir()));
    limits.kept_free_bytes = 0; // The disk is small.
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };

    struct Case {
        const char* name;
        Entries installed; ///< Below the packs folder.
        Entries download;
        bool is_zipped;
    };
    const Case cases[] = {
        {"two files of an archive, onto an empty disk", {}, {{"CT/Bass.tarvo", "one"}, {"CT/bass.tarvo", "two"}}, true},
        {"a file and a folder of an archive, beside a pack",
         {{"B/b", "b"}},
         {{"CT/sub", "1"}, {"CT/SUB/x", "2"}},
         true},
        {"two files of an unpacked pack",
         {},
         {{"CT/lane_sources/s", "s"}, {"CT/Bass.tarvo", "one"}, {"CT/bass.tarvo", "two"}},
         false},
        {"an update of a pack",
         {{"A/kept", "kept"}},
         {{"A/Deep/Bass.tarvo", "one"}, {"A/deep/Bass.tarvo", "two"}},
         true},
    };
    for (const auto& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        for (const auto& entry : fs::directory_iterator(path_of(fat_folder)))
            fs::remove_all(entry.path());
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
        write_entries(packs_dir(), scenario.installed);
        if (scenario.is_zipped)
            zip(scenario.download);
        else
            write_entries(downloads_dir(), scenario.download);
        const auto before = tree_in(packs_dir());
        const auto downloaded = files_in(downloads_dir());
        told.clear();
        tail.take_lines();
        import_all();

        const char* const reason = "which does not tell capitals from small letters";
        EXPECT_EQ(tree_in(packs_dir()), before);
        EXPECT_EQ(files_in(downloads_dir()), downloaded);
        EXPECT_THAT(tail.take_lines(), Contains(AllOf(StartsWith("ERROR - "), HasSubstr(reason))));
        EXPECT_THAT(told, Contains(HasSubstr(reason)));
    }

    // A file of the download that differs from the pack's only in case is the pack's file there, and updates it.
    for (const auto& entry : fs::directory_iterator(path_of(fat_folder)))
        fs::remove_all(entry.path());
    downloads_dir().deleteRecursively();
    downloads_dir().createDirectory();
    write_entries(packs_dir(), {{"A/Sub/Bass.tarvo", "old"}});
    zip({{"A/", ""}, {"A/sub/bass.tarvo", "new"}});
    import_all();
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    const auto updated = files_in(packs_dir());
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated.begin()->second, "new");

    // A disk that tells them apart takes both.
    zip({{"A/", ""}, {"A/Deep/Bass.tarvo", "one"}, {"A/deep/Bass.tarvo", "two"}});
    fs::remove(path_of(packs_dir()));
    import_all();
    EXPECT_EQ(files_in(packs_dir()), (Files{{"A/Deep/Bass.tarvo", "one"}, {"A/deep/Bass.tarvo", "two"}}));
}

// As when another program makes the settings file immutable after the start has checked that it can be written.
TEST_F(Packs, ANewPackWhoseRegistrationCannotBeSavedLeavesItsDownloadWhereItWas) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may make a file immutable";
    settings->setValue("ANY", "thing");
    ASSERT_TRUE(settings->save());
    zip({{"A/", ""}, {"A/a", "a"}});
    write_entries(downloads_dir(), {{"B/lane_sources/s", "s"}});
    const auto before = home_tree();
    const auto settings_path = settings_file().getFullPathName().quoted().toStdString();
    if (std::system(("chattr +i " + settings_path + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "the disk of the home folder keeps no unchangeable files, or chattr is missing";
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
    tail.take_lines();
    import_all();
    const auto lines = tail.take_lines();
    ASSERT_EQ(std::system(("chattr -i " + settings_path).c_str()), 0);

    // The packs folder was made for the first pack to go in, and stays, empty.
    auto after = home_tree();
    EXPECT_EQ(after.erase(path_of(packs_dir()).lexically_relative(path_of(dir)).string() + "/"), 1u);
    EXPECT_EQ(after, before);
    EXPECT_THAT(lines,
                Contains(AllOf(StartsWith("ERROR - "), HasSubstr(settings_file().getFullPathName().toStdString()))));
    EXPECT_THAT(told, Contains(HasSubstr("settings")));
    reload_settings(*settings);
    EXPECT_THAT(registered(), IsEmpty());

    import_all();
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    EXPECT_THAT(registered(), UnorderedElementsAre("A", "B"));
}

TEST_F(Packs, FoldersAreTakenOverAlsoOneLevelDownAndUpdateARegisteredPackWhereItIs) {
    write_entries(dir, {{"Elsewhere/KEYS/k", "old"}, {"Elsewhere/KEYS/kept", "kept"}});
    folders.register_pack(dir.getChildFile("Elsewhere/KEYS"));
    write_entries(downloads_dir(), {{"PADS.v2/lane_sources/s", "s"},
                                    {"outer/BASS/lane_sources/t", "t"},
                                    {"KEYS/lane_sources/", ""},
                                    {"KEYS/k", "new"},
                                    {"MINE/lane_sources/m", "m"},
                                    {"holiday/photo", "p"}});
    folders.register_pack(downloads_dir().getChildFile("MINE"));
    import_all();

    EXPECT_EQ(files_in(packs_dir()), (Files{{"PADS.v2/lane_sources/s", "s"}, {"BASS/lane_sources/t", "t"}}));
    EXPECT_EQ(files_in(dir.getChildFile("Elsewhere/KEYS")), (Files{{"k", "new"}, {"kept", "kept"}}));
    EXPECT_EQ(files_in(downloads_dir()), (Files{{"MINE/lane_sources/m", "m"}, {"holiday/photo", "p"}}));
    EXPECT_EQ(folders.count_existing_packs(), 4);
}

// A label is a folder's name in capitals without what follows its last dot, so that a folder of the user's may share it
// with a pack: the download goes to the pack of its own name, and where that is none, to the one folder of its label.
// A browser gives a second download of a file a name of its own; an extractor may make a folder of either.
TEST_F(Packs, TwoDownloadsOfOnePackGoInOldestFirstWhateverTheirNamesAndKinds) {
    const auto version = [](const std::string& top, const std::string& text) {
        return Entries{{top + "lane_sources/s", text}, {top + "a.tarvo", text}};
    };
    struct Case {
        const char* older;
        const char* newer;
    };
    // A name ending in ".zip" is an archive of the pack's folder; any other is a folder that holds it.
    const Case cases[] = {
        {"Strings-PackTarvo.zip", "Strings-PackTarvo (1).zip"},
        {"Strings-PackTarvo.zip", "Strings-PackTarvo(1).zip"},
        {"Strings-PackTarvo.zip", "Strings"},
        {"Strings (1)", "Strings"},
        {"Strings", "Strings-PackTarvo.zip"},
    };
    for (const auto& [older, newer] : cases) {
        SCOPED_TRACE(std::string(older) + " then " + newer);
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
        packs_dir().deleteRecursively();
        reload_settings(*settings);
        settings->removeValue(PACK_DIRS);
        for (const auto& [name, text, days] : {std::tuple{older, "old", 2}, std::tuple{newer, "new", 1}}) {
            const std::string download = name;
            if (download.ends_with(".zip"))
                zip(version("Strings/", text), 6, name);
            else
                write_entries(downloads_dir(),
                              version(download + "/" + (download == "Strings" ? "" : "Strings/"), text));
            age(downloads_dir().getChildFile(name), days * 24 * 3600);
        }
        import_all();
        EXPECT_EQ(files_in(packs_dir()), (Files{{"Strings/a.tarvo", "new"}, {"Strings/lane_sources/s", "new"}}));
        EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    }
}

TEST_F(Packs, ADownloadUpdatesThePackOfItsNameAndNoneOfTwoFoldersThatShareItsLabel) {
    const auto place = [&](const std::string& folder) {
        return folder.starts_with("packs/") ? packs_dir().getChildFile(folder.substr(6)) : dir.getChildFile(folder);
    };
    struct Case {
        const char* name;
        /// Below the home folder, or the packs folder; in this order. The user's folders are listed first, as another
        /// disk's are.
        std::vector<std::string> registered;
        bool is_zipped;
        const char* updated; ///< Below the home folder; empty when nothing is.
    };
    const Case cases[] = {
        {"the pack in packs before a folder of the same label",
         {"packs/STRINGS", "+Samples/Strings.2019"},
         false,
         "packs/STRINGS"},
        {"the same, registered the other way round",
         {"+Samples/Strings.2019", "packs/STRINGS"},
         false,
         "packs/STRINGS"},
        {"the same, zipped", {"packs/STRINGS", "+Samples/Strings.2019"}, true, "packs/STRINGS"},
        {"the one folder of the label", {"+Samples/Strings.2019"}, false, "+Samples/Strings.2019"},
        {"neither of two folders of the label", {"+Samples/Strings.2019", "+Samples/Strings.2020"}, false, ""},
        {"the same, zipped", {"+Samples/Strings.2019", "+Samples/Strings.2020"}, true, ""},
    };
    for (const auto& [name, to_register, is_zipped, updated] : cases) {
        SCOPED_TRACE(name);
        for (const auto& folder : to_register) {
            write_entries(place(folder), {{"A.tarvo", "the user's"}});
            folders.register_pack(place(folder));
        }
        ASSERT_EQ(registered().size(), to_register.size());
        const Entries download{{"STRINGS/lane_sources/", ""}, {"STRINGS/A.tarvo", "downloaded"}};
        const auto archive = is_zipped ? zip(download) : juce::File();
        if (!is_zipped)
            write_entries(downloads_dir(), download);
        std::vector<std::string> told;
        hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
        tail.take_lines();
        import_all();

        const auto lines = tail.take_lines();
        for (const auto& folder : to_register) {
            const bool is_updated = folder == updated;
            EXPECT_EQ(files_in(place(folder)), (Files{{"A.tarvo", is_updated ? "downloaded" : "the user's"}}))
                << folder;
        }
        if (std::string(updated).empty()) {
            EXPECT_FALSE(files_in(downloads_dir()).empty());
            const auto both = AllOf(HasSubstr(place("+Samples/Strings.2019").getFullPathName().toStdString()),
                                    HasSubstr(place("+Samples/Strings.2020").getFullPathName().toStdString()));
            EXPECT_THAT(lines, Contains(AllOf(StartsWith("ERROR - Left "), both)));
            EXPECT_THAT(told, ElementsAre(AllOf(StartsWith("Could not install "), both)));
        } else {
            EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
            EXPECT_EQ(registered().size(), to_register.size());
        }
        for (const auto& folder : to_register) {
            folders.unregister_pack(place(folder));
            place(folder).deleteRecursively();
        }
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
        archive.deleteFile();
    }
}

TEST_F(Packs, AFailedCopyKeepsTheDownloadAndStopsTheFolderImport) {
    write_entries(packs_dir(), {{"A/patch/in the way", "x"}});
    write_entries(downloads_dir(), {{"A/lane_sources/", ""}, {"A/patch", "a"}, {"B/lane_sources/s", "s"}});
    const auto archive = zip({{"A/", ""}, {"A/patch", "a"}});
    import_all();
    EXPECT_EQ(files_in(downloads_dir()).size(), 3u);
    EXPECT_THAT(registered(), IsEmpty());
}

TEST_F(Packs, AFailedUpdateOfARegisteredPackGoesOnWithTheNextDownload) {
    const auto elsewhere = dir.getChildFile("Elsewhere/A");
    write_entries(elsewhere, {{"z/kept", "kept"}});
    folders.register_pack(elsewhere);
    write_entries(downloads_dir(),
                  {{"A/lane_sources/", ""}, {"A/z", "a file where a folder is"}, {"B/lane_sources/s", "s"}});
    import_all();

    EXPECT_THAT(tail.take_lines(),
                Contains(StartsWith("ERROR - Could not copy pack A to " + path_of(elsewhere).string())));
    EXPECT_EQ(files_in(elsewhere), (Files{{"z/kept", "kept"}}));
    EXPECT_EQ(files_in(downloads_dir()), (Files{{"A/z", "a file where a folder is"}}));
    EXPECT_EQ(files_in(packs_dir()), (Files{{"B/lane_sources/s", "s"}}));
}

TEST_F(Packs, ADownloadThatCannotBeInstalledWholeMovesNothingIn) {
    zip({{"A/", ""}, {"A/a", "changed by the user"}, {"A/f", "f"}, {"A/z/", ""}});
    import_all();
    write_entries(packs_dir(), {{"B/patch/in the way", "x"}, {"C", "a file"}});
    const auto before = files_outside("none");

    struct Case {
        const char* name;
        Entries entries;
        bool is_zipped;
    };
    const Case cases[] = {
        {"a folder where a file goes", {{"A/", ""}, {"A/a", "new"}, {"B/", ""}, {"B/patch", "x"}}, true},
        {"a file where a pack goes", {{"A/", ""}, {"A/a", "new"}, {"C/", ""}, {"C/c", "c"}}, true},
        {"a file where a folder goes", {{"A/", ""}, {"A/a", "new"}, {"A/f/", ""}}, true},
        {"a file below a file", {{"A/", ""}, {"A/a", "new"}, {"A/n", "n"}, {"A/n/m", "m"}}, true},
        {"an unpacked pack", {{"A/lane_sources/", ""}, {"A/a", "new"}, {"A/z", "z"}}, false},
    };
    for (const auto& [name, entries, is_zipped] : cases) {
        SCOPED_TRACE(name);
        if (is_zipped)
            zip(entries);
        else
            write_entries(downloads_dir(), entries);
        const auto downloaded = files_in(downloads_dir());
        tail.take_lines();
        import_all();

        EXPECT_EQ(files_outside("none"), before);
        EXPECT_EQ(files_in(downloads_dir()), downloaded);
        EXPECT_THAT(registered(), ElementsAre("A"));
        EXPECT_THAT(tail.take_lines(), Contains(StartsWith("ERROR - Could not")));
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
    }
}

// Whatever stops a download from going in whole is found before the download is taken, or the pack changed.
TEST_F(Packs, ADownloadThatCannotGoInWholeLeavesEverythingAsItWas) {
    const auto elsewhere = dir.getChildFile("Elsewhere/KEYS");
    write_entries(elsewhere, {{"k", "old"}, {"locked/p", "changed by the user"}, {"lane_sources/", ""}});
    folders.register_pack(elsewhere);
    const FolderMode read_only(elsewhere.getChildFile("locked"), 0555);
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };

    // A file whose path under Downloads is 4090 bytes long, which the longer path of the packs folder takes past 4095.
    const int downloads_length = downloads_dir().getFullPathName().length();
    ASSERT_GT(packs_dir().getFullPathName().length() - downloads_length, 5);
    std::string deep = "DEEP";
    while (downloads_length + 1 + static_cast<int>(deep.size()) + 200 < 4090)
        deep += "/" + std::string(199, 'd');
    deep += "/" + std::string(4090 - downloads_length - 2 - deep.size(), 'f');
    ASSERT_EQ(downloads_length + 1 + static_cast<int>(deep.size()), 4090);

    // A path that fits under the packs folder exactly, and not below the staging folder, where the pack is built.
    std::string fits_packs_only = "SHORT";
    const auto packs_path_size = [&] {
        return packs_dir().getFullPathName().length() + 1 + static_cast<int>(fits_packs_only.size());
    };
    while (packs_path_size() + 200 < 4095)
        fits_packs_only += "/" + std::string(199, 'd');
    fits_packs_only += "/" + std::string(static_cast<std::size_t>(4095 - packs_path_size() - 1), 'f');
    ASSERT_EQ(packs_path_size(), 4095);

    Entries ten_files{{"A/", ""}, {"A/lane_sources/", ""}};
    for (int i = 0; i < 9; ++i)
        ten_files.emplace_back("A/patch " + std::to_string(i), "p");
    ten_files.emplace_back("A/" + std::string(300, 'x'), "a name too long for any folder");

    struct Case {
        const char* name;
        Entries entries;
        bool is_zipped;
        std::string archive_name;
        const char* reason;
    };
    // The longest file name that the disk allows, which ".installed" behind it would take past that.
    const auto unrenamable = "PackTarvo " + std::string(241, 'x') + ".zip";
    const Case cases[] = {
        {"an archive that cannot be renamed aside",
         {{"A/", ""}, {"A/p", "p"}},
         true,
         unrenamable,
         "could not be renamed to"},
        {"a name of 300 bytes", ten_files, true, "PackTarvo X.zip", "is longer than the 255 bytes"},
        {"a path that fits only under Downloads",
         {{"DEEP/lane_sources/", ""}, {"DEEP/p", "p"}, {deep, "deep"}},
         false,
         "",
         "would be longer than the 4095 bytes"},
        {"a path that fits only under the packs folder",
         {{"SHORT/", ""}, {"SHORT/p", "p"}, {fits_packs_only, "deep"}},
         true,
         "PackTarvo X.zip",
         ", where the pack is built before it goes in, would be longer than the 4095 bytes"},
        {"a read-only folder of a registered pack, zipped",
         {{"KEYS/", ""}, {"KEYS/k", "new"}, {"KEYS/locked/p", "new"}},
         true,
         "PackTarvo X.zip",
         "/locked is read-only"},
        {"a read-only folder of a registered pack, unpacked",
         {{"KEYS/lane_sources/", ""}, {"KEYS/k", "new"}, {"KEYS/locked/q", "new"}},
         false,
         "",
         "/locked is read-only"},
    };
    for (const auto& [name, entries, is_zipped, archive_name, reason] : cases) {
        SCOPED_TRACE(name);
        if (is_zipped) // JUCE would write a long name through a temporary file with a longer name.
            fs::rename(path_of(zip(entries)), path_of(downloads_dir()) / archive_name);
        else
            write_entries(downloads_dir(), entries);
        const auto before = home_tree();
        told.clear();
        tail.take_lines();
        import_all();

        EXPECT_EQ(home_tree(), before);
        EXPECT_THAT(registered(), ElementsAre("../../../../Elsewhere/KEYS"));
        const auto lines = tail.take_lines();
        EXPECT_THAT(lines, Contains(AllOf(StartsWith("ERROR - "), HasSubstr(reason))));
        EXPECT_THAT(told, Contains(HasSubstr(reason)));
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
    }
}

// A child process installs, and dies at one step of the install after another. The next start must find either all
// as it was, with the download back under its own name, or the download wholly installed.
TEST_F(Packs, AnInstallKilledAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
    const auto elsewhere = dir.getChildFile("Elsewhere/KEYS");
    struct Case {
        const char* name;
        Entries installed; ///< Below the home folder; each top folder of packs or Elsewhere is registered.
        Entries download;  ///< Below the downloads folder.
        bool is_zipped;
    };
    const Case cases[] = {
        {"an archive with a new pack and an update",
         {{"packs/A/a", "changed by the user"}, {"packs/A/mine", "mine"}, {"packs/A/lane_sources/s", "s"}},
         {{"NEW/", ""}, {"NEW/n", "n"}, {"NEW/lane_sources/t", "t"}, {"A/", ""}, {"A/a", "new"}, {"A/sub/b", "b"}},
         true},
        {"a folder that updates a pack outside the packs folder",
         {{"Elsewhere/KEYS/k", "old"}, {"Elsewhere/KEYS/kept", "kept"}, {"Elsewhere/KEYS/lane_sources/", ""}},
         {{"KEYS/lane_sources/l", "l"}, {"KEYS/k", "new"}, {"KEYS/deep/d", "d"}},
         false},
    };
    const auto reset = [&](const Case& scenario) {
        for (const auto& folder : {downloads_dir(), packs_dir(), elsewhere.getParentDirectory()})
            folder.deleteRecursively();
        for (const auto& staging : user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*"))
            staging.deleteRecursively();
        reload_settings(*settings);
        settings->removeValue(PACK_DIRS);
        settings->saveIfNeeded();
        downloads_dir().createDirectory();
        write_entries(dir, scenario.installed);
        for (const auto& folder : {packs_dir().getChildFile("A"), elsewhere})
            if (folder.isDirectory())
                folders.register_pack(folder);
        if (scenario.is_zipped)
            zip(scenario.download);
        else
            write_entries(downloads_dir(), scenario.download);
    };
    const auto registered_set = [&] {
        const auto names = registered();
        return std::set<std::string>(names.begin(), names.end());
    };

    for (const auto& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        reset(scenario);
        const auto old_tree = home_tree();
        const auto old_registered = registered_set();
        import_all();
        const auto new_tree = home_tree();
        const auto new_registered = registered_set();
        ASSERT_NE(new_tree, old_tree);
        ASSERT_THAT(files_in(downloads_dir()), IsEmpty());

        int num_kills = 0;
        for (int kill_at = 1; kill_at < 500; ++kill_at) {
            SCOPED_TRACE("killed at step " + std::to_string(kill_at));
            reset(scenario);
            const int status = import_killed_at(kill_at);
            if (WIFEXITED(status)) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
                EXPECT_EQ(home_tree(), new_tree);
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++num_kills;

            // The next start.
            reload_settings(*settings);
            recover(folders, hooks);
            const auto tree = home_tree();
            const bool is_old = tree == old_tree;
            EXPECT_TRUE(is_old || tree == new_tree);
            EXPECT_EQ(registered_set(), is_old ? old_registered : new_registered);
            import_all();
            EXPECT_EQ(home_tree(), new_tree);
            EXPECT_EQ(registered_set(), new_registered);
        }
        EXPECT_GT(num_kills, 10);
    }
}

// An install that is undone after a pack was swapped in puts the pack's old content back. Where the new content cannot
// all be removed (a file of it is unchangeable, or held open on some systems), the old content cannot go back, and
// must then not be removed with the staging folder that holds it.
TEST_F(Packs, OldContentThatCannotBePutBackIsKept) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may make a file immutable";
    write_entries(packs_dir(), {{"A/a", "old"}, {"A/mine", "mine"}, {"A/lane_sources/", ""}});
    folders.register_pack(packs_dir().getChildFile("A"));
    zip({{"A/", ""}, {"A/a", "new"}, {"B/", ""}, {"B/b", "b"}});
    const auto new_file = path_of(packs_dir()) / "A/a";
    bool is_stuck = false;
    // Once A is in, a file of it is made unchangeable, and a folder takes B's place, so that the install is undone.
    hooks.on_step = [&] {
        if (is_stuck || juce::File(new_file.string()).loadFileAsString() != "new")
            return;
        is_stuck = std::system(("chattr +i " + new_file.string() + " 2>/dev/null").c_str()) == 0;
        packs_dir().getChildFile("B").createDirectory();
    };
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
    tail.take_lines();
    import_all();
    const auto lines = tail.take_lines();
    if (is_stuck)
        ASSERT_EQ(std::system(("chattr -i " + new_file.string()).c_str()), 0);
    else
        GTEST_SKIP() << "the disk of the home folder keeps no unchangeable files, or chattr is missing";

    const auto kept = std::ranges::find_if(
        lines, [](const auto& line) { return line.find("Could not put the old content of pack") != line.npos; });
    ASSERT_NE(kept, lines.end());
    const auto place = kept->substr(kept->find(" - it lies in ") + 14);
    EXPECT_EQ(files_in(juce::File(place.substr(0, place.find(' ')))), (Files{{"a", "old"}, {"mine", "mine"}}));
    EXPECT_THAT(told, Contains(HasSubstr(place.substr(0, place.find(' ')))));
}

// A pack registered while the settings cannot be written would be lost to the list at the next start.
// Another instance saves into the pack at each step of an update of it, as the editor's save does. The update swaps in
// a copy of the pack, so that a file saved into the pack as it was, between the copy and the swap, would be deleted.
TEST_F(Packs, APatchSavedIntoAPackAtAnyStepOfItsUpdateIsKept) {
    const auto pack = packs_dir().getChildFile("A");
    const auto saved = pack.getChildFile("saved.tarvo");
    int num_saves = 0;
    for (int save_at = 1; save_at < 100; ++save_at) {
        SCOPED_TRACE("saved at step " + std::to_string(save_at));
        pack.deleteRecursively();
        write_entries(pack, {{"old.tarvo", "old"}});
        folders.register_pack(pack);
        write_entries(downloads_dir(), {{"A/lane_sources/", ""}, {"A/new.tarvo", "downloaded"}});

        StepChild saver([&] {
            const auto locks = lock_packs_for_save(folders, saved);
            return locks.busy_pack == juce::File() && write_whole_file(saved, "saved", 5).wasOk();
        });
        ASSERT_TRUE(saver.is_running());
        int num_steps = 0;
        bool is_saving = false;
        hooks.on_step = [&] {
            if (++num_steps != save_at)
                return;
            is_saving = saver.tell();
            // Until the saver has saved, or for a while as it waits for the pack.
            (void)saver.wait_until_done(200);
        };
        import_all();
        hooks.on_step = nullptr;
        const int status = saver.finish();
        if (!is_saving)
            break;
        ++num_saves;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(files_in(pack), (Files{{"old.tarvo", "old"}, {"new.tarvo", "downloaded"}, {"saved.tarvo", "saved"}}));
        EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    }
    EXPECT_GT(num_saves, 5);
}

// An instance is killed after its install was committed, before it put in one pack or another; then a patch is saved
// into each pack, as another instance's editor may, before the next start finishes the install. The copy that it puts
// in was made before the save, which must not be lost with the old content.
TEST_F(Packs, APatchSavedIntoAPackAfterItsUpdateWasKilledIsKeptByTheNextStart) {
    const auto elsewhere = dir.getChildFile("Elsewhere/KEYS");
    struct Case {
        const char* name;
        juce::File root;
        Entries installed; ///< Below the root.
        Entries download;  ///< Below the downloads folder.
        bool is_zipped;
        std::vector<juce::File> packs; ///< Registered.
    };
    const Case cases[] = {
        {"an archive that updates two packs",
         packs_dir(),
         {{"A/old.tarvo", "old"}, {"B/old.tarvo", "old"}},
         {{"A/", ""}, {"A/new.tarvo", "downloaded"}, {"B/", ""}, {"B/new.tarvo", "downloaded"}},
         true,
         {packs_dir().getChildFile("A"), packs_dir().getChildFile("B")}},
        {"a folder that updates a pack outside the packs folder",
         elsewhere,
         {{"old.tarvo", "old"}, {"lane_sources/", ""}},
         {{"KEYS/lane_sources/l", "l"}, {"KEYS/new.tarvo", "downloaded"}},
         false,
         {elsewhere}},
    };
    const auto committed_journal = [] {
        for (const auto& staging : user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*"))
            if (const auto journal = InstallJournal::read(staging.getChildFile(JOURNAL_NAME));
                journal && journal->state == InstallJournal::State::COMMITTED)
                return journal;
        return std::optional<InstallJournal>();
    };

    for (const auto& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        int num_saves = 0;
        for (int kill_at = 1; kill_at < 500; ++kill_at) {
            SCOPED_TRACE("killed at step " + std::to_string(kill_at));
            for (const auto& folder : {downloads_dir(), packs_dir(), elsewhere.getParentDirectory()})
                folder.deleteRecursively();
            for (const auto& staging : user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*"))
                staging.deleteRecursively();
            reload_settings(*settings);
            settings->removeValue(PACK_DIRS);
            settings->saveIfNeeded();
            downloads_dir().createDirectory();
            write_entries(scenario.root, scenario.installed);
            for (const auto& pack : scenario.packs)
                folders.register_pack(pack);
            if (scenario.is_zipped)
                zip(scenario.download);
            else
                write_entries(downloads_dir(), scenario.download);

            const int status = import_killed_at(kill_at);
            if (WIFEXITED(status))
                break;
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            const auto journal = committed_journal();
            if (!journal)
                continue;
            // Only packs that are in their place, before or after their swap, can be saved into.
            std::vector<juce::File> saved_into;
            for (const auto& pack : journal->packs) {
                if (!pack.target.isDirectory())
                    continue;
                const auto locks = lock_packs_for_save(folders, pack.target.getChildFile("saved.tarvo"));
                ASSERT_EQ(locks.busy_pack, juce::File());
                ASSERT_TRUE(write_whole_file(pack.target.getChildFile("saved.tarvo"), "saved", 5).wasOk());
                ASSERT_TRUE(write_whole_file(pack.target.getChildFile("old.tarvo"), "saved over", 10).wasOk());
                saved_into.push_back(pack.target);
                num_saves += pack.build.exists() ? 1 : 0; // Not swapped in yet.
            }

            // The next start.
            reload_settings(*settings);
            recover(folders, hooks);
            import_all();
            for (const auto& pack : saved_into) {
                SCOPED_TRACE(pack.getFullPathName().toStdString());
                auto files = files_in(pack);
                std::erase_if(files, [](const auto& file) { return file.first.starts_with("lane_sources/"); });
                EXPECT_EQ(files,
                          (Files{{"new.tarvo", "downloaded"}, {"old.tarvo", "saved over"}, {"saved.tarvo", "saved"}}));
            }
            EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
        }
        EXPECT_GT(num_saves, 0);
    }
}

// A browser, a copy or an extractor may still be writing the download as an instance starts.
TEST_F(Packs, ADownloadIsTakenOnlyOnceNothingInItChangedForTheSettlingTime) {
    limits.settle_seconds = 10;
    const Entries pack{{"A/lane_sources/s", "s"}, {"A/a.tarvo", "a"}, {"A/sub/b.tarvo", "b"}};
    const auto archive = zip(pack);
    juce::MemoryBlock whole;
    archive.loadFileAsData(whole);
    struct Case {
        const char* name;
        std::function<void()> write_part; ///< What is there as the instance starts.
        std::function<void()> finish;     ///< What comes later.
    };
    const Case cases[] = {
        {"a folder being copied",
         [&] {
             write_entries(downloads_dir(), {pack[0], pack[1]});
         },
         [&] { write_entries(downloads_dir(), {pack[2]}); }},
        {"a folder of which one file is written now, the rest with their old times",
         [&] {
             write_entries(downloads_dir(), {pack[0], pack[1]});
             age(downloads_dir());
             write_entries(downloads_dir(), {{"A/sub/b.tarvo", ""}});
         },
         [&] { write_entries(downloads_dir(), {pack[2]}); }},
        {"an archive being downloaded", [&] { archive.replaceWithData(whole.getData(), whole.getSize() / 2); },
         [&] { archive.replaceWithData(whole.getData(), whole.getSize()); }},
    };
    for (const auto& [name, write_part, finish] : cases) {
        SCOPED_TRACE(name);
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
        packs_dir().deleteRecursively();
        write_part();
        const auto downloaded = files_in(downloads_dir());
        tail.take_lines();
        import_all();
        EXPECT_EQ(files_in(downloads_dir()), downloaded);
        EXPECT_FALSE(packs_dir().exists());
        const auto lines = tail.take_lines();
        EXPECT_THAT(lines,
                    Contains(AllOf(StartsWith("Left "), HasSubstr(" in the downloads folder for now - it changed "),
                                   HasSubstr("once it stays as it is for 10.0 s"))));
        EXPECT_THAT(lines, Not(Contains(StartsWith("ERROR"))));
        EXPECT_FALSE(refused_downloads_file().exists()); // Read, it would have been refused as damaged.

        finish();
        import_all();
        EXPECT_FALSE(packs_dir().exists()) << "taken at once when it was finished";
        // Given old times, as a copy gives them file by file, a folder is still just changed; a file given its old
        // time is whole.
        const bool is_folder = downloads_dir().getChildFile("A").isDirectory();
        age(downloads_dir());
        import_all();
        EXPECT_EQ(packs_dir().exists(), !is_folder) << "taken by the times of modification";
        hooks.seconds_since = [](juce::int64 time) { return seconds_since(time) + 60; };
        import_all();
        hooks.seconds_since = seconds_since;
        EXPECT_EQ(files_in(packs_dir()),
                  (Files{{"A/lane_sources/s", "s"}, {"A/a.tarvo", "a"}, {"A/sub/b.tarvo", "b"}}));
        EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    }
}

/// A file of a tar archive: its path, and the offsets at which its data begins and its last block ends.
struct TarFile {
    std::string path;
    std::size_t data;
    std::size_t end;
};

/// The files of an archive of ustar headers of 512 bytes, each followed by its data in blocks of 512.
std::vector<TarFile> tar_files(const juce::MemoryBlock& tar) {
    std::vector<TarFile> files;
    const auto* bytes = static_cast<const char*>(tar.getData());
    for (std::size_t at = 0; at + 512 <= tar.getSize() && bytes[at] != 0;) {
        const auto size = static_cast<std::size_t>(std::stoull(std::string(bytes + at + 124, 11), nullptr, 8));
        const std::string path(bytes + at, strnlen(bytes + at, 100));
        const bool is_file = bytes[at + 156] == '0';
        const std::size_t data = at + 512;
        at = data + (size + 511) / 512 * 512;
        if (is_file)
            files.push_back({path, data, at});
    }
    return files;
}

// An extractor that reads its archive from a stream writes each file as its bytes come, gives it its old time once it
// is whole, and may then wait for the next bytes: the times of modification say nothing of what is still to come.
TEST_F(Packs, AFolderThatAnExtractorWritesFromAStreamThatPausesIsTakenOnlyOnceItIsWhole) {
    const auto source = dir.getChildFile("source");
    const Entries pack{{"A/lane_sources/s", std::string(6000, 's')},
                       {"A/a.tarvo", std::string(3000, 'a')},
                       {"A/sub/b.tarvo", std::string(3000, 'b')}};
    write_entries(source, pack);
    age(source, 3600);
    const auto archive = dir.getChildFile("pack.tar");
    ASSERT_EQ(
        std::system(
            ("tar -c -b 1 -f '" + path_of(archive).string() + "' -C '" + path_of(source).string() + "' A").c_str()),
        0);
    juce::MemoryBlock tar;
    ASSERT_TRUE(archive.loadFileAsData(tar));
    const auto tar_entries = tar_files(tar);
    ASSERT_EQ(tar_entries.size(), pack.size());

    // An instance that starts this long into a pause; the files' bytes come far more slowly than that.
    limits.settle_seconds = 0.5;
    constexpr double PAUSED_SECONDS = 0.2;
    FILE* extractor = popen(("tar -x -b 1 -C '" + path_of(downloads_dir()).string() + "'").c_str(), "w");
    ASSERT_NE(extractor, nullptr);
    const auto* bytes = static_cast<const char*>(tar.getData());
    std::size_t sent = 0;
    const auto send = [&](std::size_t until) {
        ASSERT_EQ(std::fwrite(bytes + sent, 1, until - sent, extractor), until - sent);
        ASSERT_EQ(std::fflush(extractor), 0);
        sent = until;
    };
    for (const auto& [path, data, end] : tar_entries) {
        SCOPED_TRACE("paused after " + path);
        send(data);
        for (int block = 1; block <= 3; ++block) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            send(std::min(end, data + static_cast<std::size_t>(block) * 2048));
        }
        send(end);
        // Until the extractor has given the file its old time.
        const auto file = downloads_dir().getChildFile(path);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(file.getSize() == source.getChildFile(path).getSize() &&
                 file.getLastModificationTime() < juce::Time::getCurrentTime() - juce::RelativeTime::minutes(30)))
            if (std::chrono::steady_clock::now() > deadline)
                FAIL() << "not extracted";
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));

        const auto listing = tree_in(downloads_dir());
        juce::int64 latest = 0;
        for (const auto& entry : fs::recursive_directory_iterator(path_of(downloads_dir())))
            latest = std::max(latest, file_stamp(juce::File(entry.path().string()))->changed);
        hooks.seconds_since = [&](juce::int64 time) {
            return PAUSED_SECONDS + static_cast<double>(latest - time) / 1e9;
        };
        tail.take_lines();
        import_all();
        EXPECT_FALSE(packs_dir().exists());
        EXPECT_EQ(tree_in(downloads_dir()), listing);
        EXPECT_THAT(tail.take_lines(), Contains(HasSubstr(" in the downloads folder for now - it changed 0.2 s ago")));
    }
    send(tar.getSize());
    ASSERT_EQ(pclose(extractor), 0);

    hooks.seconds_since = [](juce::int64 time) { return seconds_since(time) + 60; };
    import_all();
    EXPECT_EQ(files_in(packs_dir().getChildFile("A")), files_in(source.getChildFile("A")));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
}

// The program that writes the download goes on writing it, through a file it holds open, at each step of the install.
TEST_F(Packs, ADownloadThatChangesAtAnyStepOfItsInstallIsNotDeleted) {
    struct Case {
        const char* name;
        bool is_zipped;
        bool is_update;
    };
    const Case cases[] = {{"a new pack", false, false}, {"an update", false, true}, {"an archive", true, true}};
    for (const auto& [name, is_zipped, is_update] : cases) {
        SCOPED_TRACE(name);
        int num_changes = 0;
        for (int change_at = 1; change_at < 100; ++change_at) {
            SCOPED_TRACE("changed at step " + std::to_string(change_at));
            start_over(is_update);
            const auto growing =
                is_zipped ? zip({{"A/", ""}, {"A/growing", "start"}}) : downloads_dir().getChildFile("A/growing");
            if (!is_zipped)
                write_entries(downloads_dir(), {{"A/lane_sources/", ""}, {"A/growing", "start"}});
            const auto size = growing.getSize();
            const auto before = home_tree();

            // Opened before the install moves the download, so that it writes on into the file wherever it goes.
            const int file = open(path_of(growing).c_str(), O_WRONLY | O_APPEND);
            ASSERT_GE(file, 0);
            StepChild writer([&] { return write(file, "more", 4) == 4; });
            close(file);
            ASSERT_TRUE(writer.is_running());
            int num_steps = 0;
            bool is_changed = false;
            hooks.on_step = [&] {
                if (++num_steps != change_at)
                    return;
                is_changed = writer.tell() && writer.wait_until_done(-1);
            };
            import_all();
            hooks.on_step = nullptr;
            const int status = writer.finish();
            // The last step deletes the download: a write after it goes into no folder that anyone sees.
            if (!is_changed || num_steps == change_at)
                break;
            ++num_changes;
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

            // What was written meanwhile is still in the download, under its own name.
            EXPECT_EQ(growing.getSize(), size + 4);
            EXPECT_TRUE(user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*").isEmpty());
            if (!is_zipped) {
                EXPECT_EQ(files_in(downloads_dir()), (Files{{"A/growing", "startmore"}}));
                // All of it is installed once it stays as it is.
                import_all();
                EXPECT_EQ(files_in(packs_dir().getChildFile("A")),
                          is_update ? (Files{{"old.tarvo", "old"}, {"growing", "startmore"}})
                                    : (Files{{"growing", "startmore"}}));
                EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
            }
        }
        EXPECT_GT(num_changes, 5);
    }
}

// An extractor opens each file by its path: once the download is set aside, it makes the download's folder again.
TEST_F(Packs, AFolderThatAWriterFillsByPathAtAnyStepOfItsInstallKeepsAllOfItInTheDownloads) {
    for (const bool is_update : {false, true}) {
        SCOPED_TRACE(is_update ? "an update" : "a new pack");
        int num_changes = 0;
        for (int change_at = 1; change_at < 100; ++change_at) {
            SCOPED_TRACE("written at step " + std::to_string(change_at));
            start_over(is_update);
            write_entries(downloads_dir(), {{"A/lane_sources/s", "s"}, {"A/a.tarvo", "a"}});
            StepChild writer([] {
                write_entries(downloads_dir(), {{"A/sub/late.tarvo", "late"}});
                return true;
            });
            ASSERT_TRUE(writer.is_running());
            int num_steps = 0;
            bool is_written = false;
            hooks.on_step = [&] {
                if (++num_steps == change_at)
                    is_written = writer.tell() && writer.wait_until_done(-1);
            };
            import_all();
            hooks.on_step = nullptr;
            writer.finish();
            if (!is_written || num_steps == change_at)
                break; // Written after the download was deleted, it is a download of its own.
            ++num_changes;

            // Whatever folder each part is in now, below the downloads folder.
            std::multiset<std::string> downloaded;
            for (const auto& [path, content] : files_in(downloads_dir()))
                downloaded.insert(fs::path(path).lexically_relative(*fs::path(path).begin()).string() + "=" + content);
            EXPECT_THAT(downloaded, testing::IsSupersetOf({"lane_sources/s=s", "a.tarvo=a", "sub/late.tarvo=late"}));
        }
        EXPECT_GT(num_changes, 5);
    }
}

// The writer goes on writing files into the download while instances start one after another, until it is killed.
TEST_F(Packs, AFolderBeingWrittenIsTakenWholeOnceItsWriterIsKilled) {
    // Far longer than the writer's pause between two changes, also on a busy machine.
    limits.settle_seconds = 1;
    write_entries(downloads_dir(), {{"A/lane_sources/", ""}});
    int written[2];
    ASSERT_EQ(pipe(written), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        close(written[0]);
        for (int index = 0;; ++index) {
            // In two parts, so that the kill may come between them.
            std::ofstream file(path_of(downloads_dir()) / "A" / std::to_string(index));
            if (!file)
                _exit(1); // Like an extractor that makes no folder again.
            file << std::string(500, 'x') << std::flush;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            file << std::string(500, 'y') << std::flush;
            file.close();
            if (!file || write(written[1], &index, sizeof index) != sizeof index)
                _exit(1);
        }
    }
    close(written[1]);
    const auto started = std::chrono::steady_clock::now();
    bool is_killed = false;
    while (downloads_dir().getChildFile("A").exists() &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        if (!is_killed && std::chrono::steady_clock::now() - started > std::chrono::milliseconds(300)) {
            ASSERT_EQ(kill(writer, SIGKILL), 0);
            is_killed = true;
        }
        import_all();
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

    const auto installed = files_in(packs_dir().getChildFile("A"));
    int index = 0;
    int num_written = 0;
    while (read(written[0], &index, sizeof index) == sizeof index) {
        ++num_written;
        const auto found = installed.find(std::to_string(index));
        ASSERT_NE(found, installed.end()) << index;
        EXPECT_EQ(found->second, std::string(500, 'x') + std::string(500, 'y')) << index;
    }
    close(written[0]);
    EXPECT_GT(num_written, 10);
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
}

TEST_F(Packs, AKilledInstallIsUndoneWhileTheSettingsCannotBeKept) {
    write_entries(downloads_dir(), {{"KEYS/lane_sources/l", "l"}, {"KEYS/k", "new"}});
    settings->setValue("ANY", "thing");
    const auto before = home_tree();
    const auto staged_journal = [&] {
        for (const auto& staging : user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*"))
            return staging.getChildFile("journal").loadFileAsString();
        return juce::String();
    };

    // Up to the first step after the journal says that every pack is built.
    for (int kill_at = 1; kill_at < 100 && !staged_journal().contains("\"state\": 1"); ++kill_at) {
        recover(folders); // What the kill before left.
        ASSERT_TRUE(WIFSIGNALED(import_killed_at(kill_at)));
    }
    ASSERT_TRUE(staged_journal().contains("\"state\": 1"));

    auto text = settings_file().loadFileAsString();
    ASSERT_TRUE(settings_file().replaceWithText(text.replace("<PROPERTIES>", "<PROPERTIEZ>")));
    const auto damaged = open_settings_file();
    ContentFolders damaged_folders{*damaged, resolver, log};
    ASSERT_FALSE(damaged_folders.keeps_registrations());
    tail.take_lines();
    recover(damaged_folders);

    EXPECT_EQ(home_tree(), before);
    EXPECT_THAT(tail.take_lines(), Contains(HasSubstr("the settings file cannot be written")));
}

// As when the user downloaded the archive again after the host that installed it was killed.
TEST_F(Packs, ADownloadThatCannotBeRenamedBackIsToldWhereItLies) {
    zip({{"A/", ""}, {"A/a", "first"}});
    const auto aside = downloads_dir().getChildFile("PackTarvo X.zip.installed");
    for (int kill_at = 1; kill_at < 100 && !aside.exists(); ++kill_at) {
        recover(folders); // What the kill before left.
        ASSERT_TRUE(WIFSIGNALED(import_killed_at(kill_at)));
    }
    ASSERT_TRUE(aside.exists());
    const auto again = zip({{"A/", ""}, {"A/a", "again"}});
    juce::MemoryBlock downloaded;
    again.loadFileAsData(downloaded);

    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
    recover(folders, hooks);
    EXPECT_THAT(told, ElementsAre(AllOf(HasSubstr("It lies in Downloads as PackTarvo X.zip.installed"),
                                        HasSubstr("another file has its own name now"), Not(HasSubstr("is back")))));
    EXPECT_TRUE(aside.exists());
    juce::MemoryBlock kept;
    again.loadFileAsData(kept);
    EXPECT_TRUE(kept == downloaded);
    EXPECT_FALSE(packs_dir().getChildFile("A").exists());
}

// As on a disk whose renames lose what a folder holds, as one FUSE driver of FAT does: the pack is renamed into its
// place empty. The install or, when it was killed, the next start, finds that before the download is deleted.
TEST_F(Packs, APackThatComesInEmptyIsTakenOutAndItsDownloadKept) {
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
    for (const bool is_zipped : {true, false}) {
        SCOPED_TRACE(is_zipped ? "an archive" : "an unpacked pack");
        const auto reset = [&] {
            for (const auto& folder : {downloads_dir(), packs_dir()})
                folder.deleteRecursively();
            for (const auto& staging : user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*"))
                staging.deleteRecursively();
            downloads_dir().createDirectory();
            if (is_zipped)
                zip({{"A/", ""}, {"A/a", "a"}, {"A/sub/b", "b"}});
            else
                write_entries(downloads_dir(), {{"A/lane_sources/s", "s"}, {"A/a", "a"}});
            return files_in(downloads_dir());
        };
        const RenamesLoseContent renames_lose_content(packs_dir());

        auto downloaded = reset();
        told.clear();
        tail.take_lines();
        import_all();
        EXPECT_EQ(files_in(downloads_dir()), downloaded);
        EXPECT_THAT(files_in(packs_dir()), IsEmpty());
        EXPECT_THAT(registered(), IsEmpty());
        EXPECT_THAT(tail.take_lines(), Contains(AllOf(StartsWith("ERROR - "), HasSubstr("lose what a folder holds"))));
        EXPECT_THAT(told, Contains(HasSubstr("lose what a folder holds")));

        int num_kills = 0;
        for (int kill_at = 1; kill_at < 300; ++kill_at) {
            SCOPED_TRACE("killed at step " + std::to_string(kill_at));
            downloaded = reset();
            const int status = import_killed_at(kill_at);
            if (WIFSIGNALED(status)) {
                ++num_kills;
                reload_settings(*settings);
                recover(folders, hooks);
            }
            EXPECT_EQ(files_in(downloads_dir()), downloaded);
            EXPECT_THAT(files_in(packs_dir()), IsEmpty());
            EXPECT_THAT(registered(), IsEmpty());
            if (WIFEXITED(status))
                break;
        }
        EXPECT_GT(num_kills, 5);
    }
}

// As a disk that fails to write what it holds in its cache. The files of a pack are flushed together once it is built,
// and must all be on the disk before anything depends on them.
TEST_F(Packs, ADownloadWhoseFilesTheDiskCannotFlushIsKept) {
    write_entries(packs_dir(), {{"A/a.tarvo", "old"}});
    for (const bool is_zipped : {true, false}) {
        SCOPED_TRACE(is_zipped ? "an archive" : "an unpacked pack");
        if (is_zipped)
            zip({{"A/", ""}, {"A/a.tarvo", "new"}, {"A/b.tarvo", "b"}});
        else
            write_entries(downloads_dir(), {{"A/lane_sources/s", "s"}, {"A/a.tarvo", "new"}});
        const auto downloaded = files_in(downloads_dir());
        ending_failing_flush = ".tarvo";
        tail.take_lines();
        import_all();
        ending_failing_flush.clear();

        EXPECT_EQ(files_in(packs_dir()), (Files{{"A/a.tarvo", "old"}}));
        EXPECT_EQ(files_in(downloads_dir()), downloaded);
        EXPECT_THAT(tail.take_lines(), Contains(AllOf(StartsWith("ERROR - "), HasSubstr("the disk did not take"))));
        downloads_dir().deleteRecursively();
        downloads_dir().createDirectory();
    }
}

// Older versions wrote no plan into the journal: a start finishes what such a journal committed to, without comparing.
TEST_F(Packs, AJournalWithoutAPlanIsFinishedAsBefore) {
    zip({{"A/", ""}, {"A/a", "a"}, {"A/sub/b", "b"}});
    const auto journal_in_staging = [] {
        const auto staged = user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*");
        return staged.isEmpty() ? juce::File() : staged[0].getChildFile("journal");
    };
    const auto is_committed = [&] {
        const auto journal = InstallJournal::read(journal_in_staging());
        return journal && journal->state == InstallJournal::State::COMMITTED;
    };
    for (int kill_at = 1; kill_at < 100 && !is_committed(); ++kill_at) {
        recover(folders); // What the kill before left.
        ASSERT_TRUE(WIFSIGNALED(import_killed_at(kill_at)));
    }
    ASSERT_TRUE(is_committed());
    juce::var root;
    ASSERT_TRUE(juce::JSON::parse(journal_in_staging().loadFileAsString(), root).wasOk());
    for (auto& pack : *root["packs"].getArray()) {
        ASSERT_TRUE(pack.getDynamicObject()->hasProperty("planned"));
        pack.getDynamicObject()->removeProperty("planned");
    }
    ASSERT_TRUE(journal_in_staging().replaceWithText(juce::JSON::toString(root)));

    reload_settings(*settings);
    recover(folders, hooks);
    EXPECT_EQ(files_in(packs_dir()), (Files{{"A/a", "a"}, {"A/sub/b", "b"}}));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    EXPECT_THAT(registered(), ElementsAre("A"));
}

// A journal in the data folder that no install wrote, or that was damaged and still reads, may name any place. The next
// start acts on none that an install does not make, keeps the staging folder aside and says which place it was.
TEST_F(Packs, RecoveryTouchesNothingOutsideThePlacesThatAnInstallMakes) {
    const auto thesis = dir.getChildFile("Documents/Thesis");
    const auto key = dir.getChildFile(".ssh/id_ed25519");
    const auto staging = user_data_dir().getChildFile("incoming-0123456789ab");
    const auto download = downloads_dir().getChildFile("X-PackTarvo.zip");
    const auto aside = downloads_dir().getChildFile("X-PackTarvo.zip.installed");
    const auto target = packs_dir().getChildFile("A");
    // A pack of the user's own, registered from a folder that holds their other work too.
    const auto music = dir.getChildFile("Music");
    write_entries(music, {{"My Pack/LEAD.tarvo", "a patch"}});
    ASSERT_TRUE(folders.register_pack(music.getChildFile("My Pack")));
    using State = InstallJournal::State;
    struct Case {
        const char* name;
        State state;
        juce::File aside;
        std::vector<InstallJournal::Pack> packs;
        juce::File named; ///< The place that the log names; empty for a journal that cannot be read.
    };
    const Case cases[] = {
        {"a build that is the user's folder",
         State::BUILDING,
         {},
         {{target, thesis, staging.getChildFile("old-0"), false, true, "in"}},
         thesis},
        {"a pack that is the user's folder",
         State::COMMITTED,
         aside,
         {{thesis, staging.getChildFile("pack-0"), staging.getChildFile("old-0"), true, false, "in"}},
         thesis},
        {"a pack that is the folder above a registered pack",
         State::UNDOING,
         aside,
         {{music, staging.getChildFile("pack-0"), staging.getChildFile("old-0"), true, false, "in"}},
         music},
        {"a user's folder named after a pack without its old place",
         State::BUILDING,
         {},
         {{target, staging.getChildFile("pack-0"), {}, false, true, "in"},
          {packs_dir().getChildFile("B"), thesis, staging.getChildFile("old-1"), false, true, "in"}},
         target},
        {"old content that is the user's folder",
         State::UNDOING,
         aside,
         {{target, staging.getChildFile("pack-0"), thesis, true, false, "in"}},
         thesis},
        {"a name aside that is the user's key", State::BUILDING, key, {}, key},
        {"a damaged journal whose note names the user's key", State::BUILDING, key, {}, {}},
    };
    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
    for (const auto& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        for (const auto& folder : user_data_dir().findChildFiles(juce::File::findDirectories, false, "*-0123*"))
            folder.deleteRecursively();
        downloads_dir().deleteRecursively();
        write_entries(dir, {{"Documents/Thesis/chapter 1", "years"},
                            {".ssh/id_ed25519", "secret"},
                            {"Music/My Pack/LEAD.tarvo", "a patch"},
                            {"Music/song.wav", "a song"}});
        write_entries(staging, {{"pack-0/a", "new"}, {"old-0/a", "old"}});
        write_entries(downloads_dir(), {{"X-PackTarvo.zip.installed", "the download"}});
        InstallJournal journal{
            staging.getChildFile("journal"), scenario.state, "zipped pack", download, scenario.aside, {}};
        journal.packs = scenario.packs;
        ASSERT_TRUE(journal.write());
        ASSERT_TRUE(write_download_note(journal));
        if (scenario.named == juce::File()) {
            ASSERT_TRUE(journal.file.replaceWithText("{\"state\": 1, \"pa"));
        }
        const auto before = home_tree();
        told.clear();
        tail.take_lines();
        recover(folders, hooks);

        auto after = home_tree();
        std::erase_if(after, [](const auto& entry) { return entry.first.find("-0123456789ab") != std::string::npos; });
        auto expected = before;
        std::erase_if(expected,
                      [](const auto& entry) { return entry.first.find("-0123456789ab") != std::string::npos; });
        // A download that the journal and its note name as an install does goes back under its own name.
        if (scenario.aside == aside) {
            const auto in_home = [&](const juce::File& file) {
                return path_of(file).lexically_relative(path_of(dir)).string();
            };
            expected[in_home(download)] = expected[in_home(aside)];
            expected.erase(in_home(aside));
        }
        EXPECT_EQ(after, expected);
        EXPECT_TRUE(user_data_dir().getChildFile("kept-0123456789ab").isDirectory());
        const auto named = scenario.named == juce::File() ? std::string("journal") : path_of(scenario.named).string();
        EXPECT_THAT(tail.take_lines(), Contains(AllOf(StartsWith("ERROR - "), HasSubstr(named))));
        EXPECT_THAT(told, ElementsAre(HasSubstr(named)));
    }
}

// As a disk that lost what the journal's last write had not yet flushed leaves it.
TEST_F(Packs, ADamagedJournalIsToldOnceWithBothPlacesAndItsDownloadGoesBack) {
    zip({{"A/", ""}, {"A/a", "first"}});
    const auto download = downloads_dir().getChildFile("PackTarvo X.zip");
    const auto aside = downloads_dir().getChildFile("PackTarvo X.zip.installed");
    for (int kill_at = 1; kill_at < 100 && !aside.exists(); ++kill_at) {
        recover(folders); // What the kill before left.
        ASSERT_TRUE(WIFSIGNALED(import_killed_at(kill_at)));
    }
    ASSERT_TRUE(aside.exists());
    const auto staged = user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*");
    ASSERT_EQ(staged.size(), 1);
    ASSERT_TRUE(staged[0].getChildFile("journal").replaceWithText("{\"state\": 1, \"pa"));

    std::vector<std::string> told;
    hooks.tell_user = [&](const juce::String& text) { told.push_back(text.toStdString()); };
    recover(folders, hooks);
    ASSERT_THAT(told, ElementsAre(AllOf(HasSubstr("journal"), HasSubstr(path_of(user_data_dir()).string() + "/"),
                                        HasSubstr(path_of(download).string()))));
    EXPECT_TRUE(download.existsAsFile());
    EXPECT_FALSE(aside.exists());

    told.clear();
    recover(folders, hooks);
    EXPECT_THAT(told, IsEmpty());
    import_all();
    EXPECT_EQ(files_in(packs_dir()), (Files{{"A/a", "first"}}));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
}

// As on a network or FUSE disk that has no locks.
TEST_F(Packs, WithoutFileLocksAnImportLeavesNoStagingFolderAndTheLogSaysWhatIsTrue) {
    const NoFileLocks no_locks;
    zip({{"A/", ""}, {"A/a", "a"}});
    write_entries(downloads_dir(), {{"B/lane_sources/s", "s"}});
    tail.take_lines();
    import_all();
    EXPECT_EQ(files_in(packs_dir()), (Files{{"A/a", "a"}, {"B/lane_sources/s", "s"}}));
    EXPECT_TRUE(user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*").isEmpty());

    // One that a host left when it was killed cannot be told from one in use.
    write_entries(user_data_dir(), {{"incoming-left/0", "x"}});
    recover(folders, hooks);
    const auto lines = tail.take_lines();
    EXPECT_THAT(lines, Not(Contains(HasSubstr("a running instance uses it"))));
    EXPECT_THAT(
        lines, Contains(AllOf(HasSubstr(path_of(user_data_dir()).string() + "/incoming-left"), HasSubstr("no locks"))));
}

TEST_F(Packs, ManyOrdinaryArchivesTakeOneLineAndASocketNamedAsAPackIsNamed) {
    for (int i = 0; i < 5000; ++i)
        write_entries(downloads_dir(), {{"photos " + std::to_string(i) + ".zip", "not a pack"}});
    ASSERT_TRUE(make_socket(path_of(downloads_dir()) / "S-PackTarvo.zip"));
    tail.take_lines();
    import_all();
    const auto lines = tail.take_lines();
    EXPECT_LT(lines.size(), 20u);
    EXPECT_THAT(lines,
                Contains(StartsWith("searching for zipped packs - ignored 5000 zip archives without \"PackTarvo\" "
                                    "in the name: photos 0, photos 1, photos 10 and 4997 more")));
    EXPECT_THAT(lines, Contains(AllOf(StartsWith("ERROR - "), HasSubstr("/S-PackTarvo.zip"),
                                      HasSubstr("no regular file but a pipe, a socket or a device"))));
}

TEST_F(Packs, ManyRefusedArchivesAreToldInAFewLinesAtEachLaterStart) {
    constexpr int NUM_ARCHIVES = 500;
    for (int i = 0; i < NUM_ARCHIVES; ++i)
        write_entries(downloads_dir(), {{"P" + std::to_string(1000 + i) + "-PackTarvo.zip", "no archive"}});
    tail.take_lines();
    import_all();
    EXPECT_THAT(tail.take_lines(), Contains(HasSubstr(" - the archive is damaged")).Times(NUM_ARCHIVES));

    import_all();
    const auto lines = tail.take_lines();
    EXPECT_THAT(lines, Contains(StartsWith("ERROR - Did not read ")).Times(RefusedDownloads::MAX_NAMED + 1));
    EXPECT_THAT(lines, Contains(AllOf(StartsWith("ERROR - Did not read " + std::to_string(NUM_ARCHIVES - 3) +
                                                 " more downloads again, from "),
                                      HasSubstr("/P1003-PackTarvo.zip on, which stay in the downloads folder"))));
    EXPECT_LT(lines.size(), 20u);
}

// A browser that writes "X.zip.part" first makes an empty "X.zip", which it then replaces.
TEST_F(Packs, AnArchiveThatABrowserIsStillWritingUnderAnotherNameIsNeitherReadNorRemembered) {
    const auto whole = zip({{"A/", ""}, {"A/a", "a"}}, 6, "whole.zip");
    juce::MemoryBlock bytes;
    whole.loadFileAsData(bytes);
    ASSERT_TRUE(whole.deleteFile());
    for (const auto* suffix : {".part", ".crdownload"}) {
        SCOPED_TRACE(suffix);
        packs_dir().deleteRecursively();
        const auto archive = downloads_dir().getChildFile("A-PackTarvo.zip");
        const auto partial = downloads_dir().getChildFile("A-PackTarvo.zip" + juce::String(suffix));
        ASSERT_TRUE(archive.create());
        partial.replaceWithData(bytes.getData(), bytes.getSize() / 2);
        tail.take_lines();
        import_all();
        const auto lines = tail.take_lines();
        EXPECT_THAT(lines, Not(Contains(StartsWith("ERROR"))));
        EXPECT_THAT(lines, Contains(HasSubstr(" in the downloads folder for now - a browser is still writing it as " +
                                              path_of(partial).string())));
        EXPECT_FALSE(refused_downloads_file().exists());
        EXPECT_TRUE(archive.existsAsFile());

        partial.replaceWithData(bytes.getData(), bytes.getSize());
        ASSERT_TRUE(partial.moveFileTo(archive));
        import_all();
        EXPECT_EQ(files_in(packs_dir()), (Files{{"A/a", "a"}}));
        EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
    }
}

/// The archive in the Zip64 form: its end records as one of more than 65,535 entries, or past 4 GiB, has them.
void make_zip64(const juce::File& archive, bool has_many_entries) {
    juce::MemoryBlock bytes;
    archive.loadFileAsData(bytes);
    const auto end_at = bytes.getSize() - 22; // No comment.
    const auto* data = static_cast<const char*>(bytes.getData());
    const std::uint64_t num_entries = juce::ByteOrder::littleEndianShort(data + end_at + 10);
    const std::uint64_t directory_size = juce::ByteOrder::littleEndianInt(data + end_at + 12);
    const std::uint64_t directory_at = juce::ByteOrder::littleEndianInt(data + end_at + 16);

    juce::MemoryOutputStream out;
    out.write(data, end_at);
    const auto record_at = static_cast<std::uint64_t>(out.getPosition());
    for (const auto& [value, size] :
         std::initializer_list<std::pair<std::uint64_t, int>>{{0x06064b50, 4},
                                                              {44, 8},
                                                              {45, 2},
                                                              {45, 2},
                                                              {0, 4},
                                                              {0, 4},
                                                              {num_entries, 8},
                                                              {num_entries, 8},
                                                              {directory_size, 8},
                                                              {directory_at, 8}, // The Zip64 end.
                                                              {0x07064b50, 4},
                                                              {0, 4},
                                                              {record_at, 8},
                                                              {1, 4}, // Its locator.
                                                              {0x06054b50, 4},
                                                              {0, 2},
                                                              {0, 2}, // The end.
                                                              {has_many_entries ? 0xffff : num_entries, 2},
                                                              {has_many_entries ? 0xffff : num_entries, 2},
                                                              {directory_size, 4},
                                                              {has_many_entries ? directory_at : 0xffffffff, 4},
                                                              {0, 2}})
        for (int i = 0; i < size; ++i)
            out.writeByte(static_cast<char>(value >> (8 * i)));
    archive.replaceWithData(out.getData(), out.getDataSize());
}

TEST_F(Packs, AnArchiveInTheZip64FormIsNamedAsSuchAndNotReadAgainWhileItStaysAsItIs) {
    for (const bool has_many_entries : {true, false}) {
        SCOPED_TRACE(has_many_entries ? "many entries" : "past 4 GiB");
        const auto archive = zip({{"A/", ""}, {"A/a", "a"}});
        make_zip64(archive, has_many_entries);
        tail.take_lines();
        import_all();
        auto lines = tail.take_lines();
        EXPECT_THAT(lines, Contains(AllOf(StartsWith("ERROR - Could not read zipped pack " + path_of(archive).string()),
                                          HasSubstr(" - it is in the Zip64 form"))));
        EXPECT_THAT(lines, Not(Contains(HasSubstr("damaged"))));
        EXPECT_TRUE(archive.existsAsFile());
        EXPECT_FALSE(packs_dir().exists());

        import_all();
        EXPECT_THAT(tail.take_lines(),
                    Contains(StartsWith("ERROR - Did not read " + path_of(archive).string() + " again")));
        ASSERT_TRUE(archive.deleteFile());
    }
}

// A host that was killed leaves its staging folder, which may be large; another instance may be using its own.
TEST_F(Packs, AStagingFolderLeftBehindIsRemovedAtTheNextStartButNotOneInUse) {
    write_entries(user_data_dir(), {{"incoming-left/0", std::string(1000, 'x')}, {"incoming-left/deep/1", "y"}});
    PackStaging in_use;
    ASSERT_TRUE(in_use.next_file().getParentDirectory().isDirectory());
    tail.take_lines();
    recover(folders);

    EXPECT_FALSE(user_data_dir().getChildFile("incoming-left").exists());
    EXPECT_TRUE(in_use.get_folder().isDirectory());
    EXPECT_THAT(tail.take_lines(),
                Contains(HasSubstr("Removed staging folder " + path_of(user_data_dir()).string() + "/incoming-left")));

    // Nor does it take one that another process holds.
    const auto other = user_data_dir().getChildFile("incoming-other");
    write_entries(other, {{"0", "z"}});
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const FileLock lock(other.getChildFile(STAGING_LOCK_NAME));
        // Written whole under another name, so that the test never reads it half written.
        std::ofstream(path_of(other) / "held.part") << (lock.is_held() ? "yes" : "no");
        std::filesystem::rename(path_of(other) / "held.part", path_of(other) / "held");
        pause();
        _exit(0);
    }
    // The child goes whatever the test finds, or it would keep the test's output open for ever.
    std::optional<ScopedCall> end_child;
    end_child.emplace([child] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    });
    // However slowly a loaded machine starts the child.
    for (int wait = 0; wait < 12000 && !other.getChildFile("held").existsAsFile(); ++wait)
        juce::Thread::sleep(5);
    ASSERT_EQ(other.getChildFile("held").loadFileAsString(), "yes");
    recover(folders);
    EXPECT_TRUE(other.getChildFile("0").existsAsFile());
    end_child.reset();
    recover(folders);
    EXPECT_FALSE(other.exists());
}

// A start that cleans up lets the lock of a folder go just as another start, which made that folder for itself, takes
// it.
TEST_F(Packs, AStagingFolderWhoseLockIsTakenAsItIsLetGoStaysForItsNewHolder) {
    const auto folder = user_data_dir().getChildFile("incoming-taken");
    write_entries(folder, {{"0", "left behind"}, {"deep/1", "left behind"}});
    auto lock = std::make_unique<FileLock>(folder.getChildFile(STAGING_LOCK_NAME));
    ASSERT_TRUE(lock->is_held());

    std::unique_ptr<FileLock> taken;
    EXPECT_FALSE(remove_locked_folder(folder, lock, [&] {
        taken = std::make_unique<FileLock>(folder.getChildFile(STAGING_LOCK_NAME));
        if (taken->is_held())
            write_entries(folder, {{"0", "staged"}});
    }));
    ASSERT_TRUE(taken->is_held());
    EXPECT_EQ(files_in(folder), (Files{{"0", "staged"}, {"lock", ""}}));

    // Once its holder is done, it goes.
    EXPECT_TRUE(remove_locked_folder(folder, taken));
    EXPECT_FALSE(folder.exists());
}

// Another instance, of this process or another, would stage the same downloads, and might update a pack from an older
// copy of it than the one that this instance puts in.
TEST_F(Packs, NoDownloadIsTakenWhileAnotherInstanceTakesPacks) {
    write_entries(downloads_dir(), {{"A/lane_sources/s", "s"}});
    zip({{"B/", ""}, {"B/b", "b"}});
    const auto downloaded = files_in(downloads_dir());
    {
        ASSERT_TRUE(user_data_dir().createDirectory());
        const FileLock other(import_lock_file());
        ASSERT_TRUE(other.is_held());
        tail.take_lines();
        import_all();
        EXPECT_EQ(files_in(downloads_dir()), downloaded);
        EXPECT_FALSE(packs_dir().exists());
        EXPECT_THAT(tail.take_lines(), Contains(HasSubstr("another instance is taking packs from it")).Times(1));
    }
    import_all();
    EXPECT_EQ(files_in(packs_dir()), (Files{{"A/lane_sources/s", "s"}, {"B/b", "b"}}));
    EXPECT_THAT(files_in(downloads_dir()), IsEmpty());
}

// Like a folder that another program holds open, which cannot be renamed either.
TEST_F(Packs, AFolderWhoseNameLeavesNoRoomToSetItAsideStopsNoOtherFolder) {
    const std::string long_name(250, 'A');
    write_entries(downloads_dir(), {{long_name + "/lane_sources/", ""}, {"B/lane_sources/b", "b"}});
    import_all();
    EXPECT_EQ(files_in(packs_dir()), (Files{{"B/lane_sources/b", "b"}}));
    EXPECT_TRUE(downloads_dir().getChildFile(long_name).isDirectory());
}

// As on a disk that has no locks: the packs are taken all the same.
TEST_F(Packs, ALockOfTheImportsThatCannotBeHadKeepsNoPackOut) {
    write_entries(downloads_dir(), {{"A/lane_sources/s", "s"}});
    ASSERT_TRUE(import_lock_file().createDirectory());
    tail.take_lines();
    import_all();
    EXPECT_EQ(files_in(packs_dir()), (Files{{"A/lane_sources/s", "s"}}));
    EXPECT_THAT(tail.take_lines(),
                Contains(StartsWith("ERROR - Could not lock " + path_of(import_lock_file()).string())));
}

TEST_F(Packs, AnArchiveWithAHostileEntryIsRefusedWholeAndNeverWritesOverThePack) {
    const auto home = path_of(dir).string();
    write_entries(packs_dir(), {{"B/x", "other pack"}, {"A/installed link", "-> ../B"}});
    zip({{"A/", ""}, {"A/good", "changed by the user"}});
    import_all();
    ASSERT_THAT(registered(), ElementsAre("A"));
    const auto before = files_outside("none");

    const Entries cases[] = {
        {{"A/../B/x", "evil"}},
        {{"A\\..\\B\\x", "evil"}},
        {{"../", ""}, {"../x", "evil"}},
        {{home + "/x", "evil"}},
        {{"C:/x", "evil"}},
        {{"A/link", "-> " + home}, {"A/link/x", "evil"}},
        {{"A/installed link/x", "evil"}},
        {{"N\n~/", ""}, {"N\n~/x", "evil"}},
    };
    for (auto entries : cases) {
        SCOPED_TRACE(entries[0].first);
        entries.insert(entries.end(), {{"A/", ""}, {"A/good", "from the archive"}, {"NEW/", ""}, {"NEW/n", "n"}});
        const auto archive = zip(entries);
        tail.take_lines();
        // As every new instance does.
        for (int instance = 0; instance < 2; ++instance) {
            import_all();
            EXPECT_EQ(files_outside("none"), before);
            EXPECT_THAT(registered(), ElementsAre("A"));
            EXPECT_TRUE(archive.exists());
        }
        const auto lines = tail.take_lines();
        EXPECT_THAT(lines, Contains(StartsWith("ERROR - Refused entry")));
        EXPECT_THAT(lines, Contains(StartsWith("ERROR - Left zipped pack " + archive.getFullPathName().toStdString() +
                                               " in the downloads folder, and installed nothing of it")));
        archive.deleteFile();
    }
}

TEST_F(Packs, TheNamesUserAndTildeMeanNothingSpecial) {
    write_entries(dir, {{"x", "mine"}});
    write_entries(user_patches_dir(), {{"x", "mine"}});
    const auto before = files_outside("USER");

    write_entries(downloads_dir(), {{"USER/lane_sources/", ""}, {"USER/x", "pack"}, {"USER/~/x", "pack"}});
    zip({{"USER/", ""}, {"USER/x", "zipped"}, {"USER/~/y", "zipped"}});
    import_all();
    EXPECT_EQ(files_outside("USER"), before);
    EXPECT_EQ(files_in(packs_dir()), (Files{{"USER/x", "zipped"}, {"USER/~/x", "pack"}, {"USER/~/y", "zipped"}}));
}

TEST_F(Packs, FoldersWithLinksOrBadNamesStayWhereTheyAre) {
    write_entries(dir, {{"Work/P/lane_sources/s", "s"}});
    const auto work = path_of(dir).string() + "/Work";
    write_entries(downloads_dir(), {{"IS", "-> " + work + "/P"},
                                    {"BEHIND", "-> " + work},
                                    {"HOLDS/lane_sources/link", "-> " + work},
                                    {"TWO\nLINES/lane_sources/s", "s"}});
    const auto before = files_outside("none");
    import_all();

    EXPECT_EQ(files_outside("none"), before);
    EXPECT_EQ(list_dirs(downloads_dir()).size(), 4);
    EXPECT_THAT(tail.take_lines(), Contains(StartsWith("ERROR - ")).Times(4));
    EXPECT_THAT(registered(), IsEmpty());
    for (const char* name : {"", "..", "a/b", "a\\b", "C:", "/tmp"})
        EXPECT_EQ(make_pack_dir(name, log), juce::File()) << name;
}

TEST_F(Packs, ADownloadsFolderThatLinksToThePluginsOwnFoldersGivesUpNothing) {
    set_factory_data_dir(dir.getChildFile("factory"));
    write_entries(user_data_dir(), {{"lane_sources/mine.trvln", "the user's"},
                                    {"User Patches/LEAD.tarvo", "lead"},
                                    {"kept/OLD/lane_sources/o", "o"}});
    write_entries(packs_dir(), {{"A/lane_sources/a", "a"}, {"A/a.tarvo", "installed"}});
    // The maker's folder looks like a pack, and holds the data folder.
    write_entries(user_data_dir().getParentDirectory(), {{"lane_sources/k", "k"}});
    // A relative link to an absolute one, which leads to a folder of the user's own in the data folder.
    fs::create_directory_symlink(path_of(user_data_dir().getChildFile("kept")), path_of(dir.getChildFile("hop 2")));
    fs::create_directory_symlink("hop 2", path_of(dir.getChildFile("hop 1")));
    write_entries(dir, {{"Music/MY SOUNDS/lane_sources/m", "m"}, {"factory/lane_sources/f", "f"}});
    folders.register_pack(packs_dir().getChildFile("A"));
    folders.register_pack(dir.getChildFile("Music/MY SOUNDS"));
    // An archive that the pack holds, for its own reasons, and that would update the pack itself.
    fs::rename(path_of(zip({{"A/", ""}, {"A/a.tarvo", "zipped"}})), path_of(packs_dir()) / "A/PackTarvo A.zip");
    const auto before = files_outside("none");
    const auto registered_before = registered();

    const std::pair<const char*, juce::File> cases[] = {
        {"the maker's folder, which holds the data folder", user_data_dir().getParentDirectory()},
        {"the folder above it, in which the maker's folder is a pack",
         user_data_dir().getParentDirectory().getParentDirectory()},
        {"the data folder, whose packs folder holds one pack", user_data_dir()},
        {"the packs folder", packs_dir()},
        {"a pack in it", packs_dir().getChildFile("A")},
        {"the folder that holds a registered pack", dir.getChildFile("Music")},
        {"the home folder, which holds the factory content", dir},
        {"a folder in the data folder, through two links", dir.getChildFile("hop 1")},
    };
    for (const auto& [name, target] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(path_of(downloads_dir()));
        fs::create_directory_symlink(path_of(target), path_of(downloads_dir()));
        tail.take_lines();
        import_all();

        EXPECT_EQ(files_outside("none"), before);
        EXPECT_EQ(registered(), registered_before);
        EXPECT_THAT(tail.take_lines(), Contains(StartsWith("Passed over " + path_of(downloads_dir()).string() + "/")));
    }
    set_factory_data_dir({});
}

TEST_F(Packs, ALineBreakDeepInAPackAddsNoPathToTheSettings) {
    zip({{"A/", ""}, {"A/x\n/tmp/lane_sources/s", "s"}});
    import_all();
    EXPECT_THAT(registered(), ElementsAre("A"));
}

TEST_F(Packs, ADamagedArchiveStaysAndChangesNothing) {
    zip({{"A/", ""}, {"A/first", "old"}, {"A/second", "old"}});
    import_all();
    const auto installed = files_outside("none");

    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i * i);

    const auto cut = [](juce::MemoryBlock& bytes) { bytes.setSize(bytes.getSize() - 40); };
    const auto flip = [](juce::MemoryBlock& bytes) { bytes[bytes.getSize() / 2] ^= 1; };
    const auto lower_count = [](juce::MemoryBlock& bytes) { --bytes[bytes.getSize() - 12]; };
    const std::pair<int, void (*)(juce::MemoryBlock&)> cases[] = {{6, cut}, {6, flip}, {0, flip}, {6, lower_count}};
    for (const auto& [compression, damage] : cases) {
        const auto archive = zip({{"NEW/", ""}, {"A/", ""}, {"A/first", "new"}, {"A/second", text}}, compression);
        juce::MemoryBlock bytes;
        archive.loadFileAsData(bytes);
        damage(bytes);
        archive.replaceWithData(bytes.getData(), bytes.getSize());
        tail.take_lines();
        import_all();

        EXPECT_TRUE(archive.exists());
        EXPECT_EQ(files_outside("none"), installed);
        EXPECT_THAT(registered(), ElementsAre("A"));
        EXPECT_THAT(tail.take_lines(), Contains(StartsWith("ERROR - Could not")));
    }
}

TEST_F(Packs, AnArchiveThatWouldExpandTooFarIsRefusedWhole) {
    zip({{"A/", ""}, {"A/first", "old"}});
    import_all();
    const auto installed = files_outside("none");

    constexpr juce::int64 MIB = 1 << 20;
    const std::string half_mib(MIB / 2, '\0');
    const auto claim_4_gib = [](const juce::File& archive) {
        claim_size(archive, "A/first", 0xfffffff0);
        claim_size(archive, "NEW/second", 0x11);
    };
    const auto claim_less = [](const juce::File& archive) { claim_size(archive, "NEW/second", 100); };
    struct Case {
        const char* name;
        juce::int64 max_bytes;
        juce::int64 free_bytes; ///< On the disk that the packs folder and the pack share; 0 for the real figure.
        void (*damage)(const juce::File&);
        const char* log_line; ///< Part of the error line; empty when the archive is taken.
    };
    const Case cases[] = {
        {"past the limit", MIB, 0, nullptr,
         " in the downloads folder - its files would take 1.0 MB (1048577 bytes), more than the 1.0 MB (1048576 bytes) "
         "that a pack may hold"},
        {"past the free space", 4 * MIB, 3 * MIB - 2, nullptr,
         " in the downloads folder - its files would take 1.0 MB (1048577 bytes), more than the 3.0 MB (3145726 bytes) "
         "free on the disk of the packs folder "},
        {"claims 4 GiB as the product counts", PackLimits{}.max_bytes, 0, claim_4_gib,
         " in the downloads folder - its files would take 4.0 GB (4294967297 bytes), more than the 4.0 GB (4294967296 "
         "bytes) that a pack may hold"},
        {"claims less than it holds", MIB, 0, claim_less, "ERROR - Could not extract NEW/second from "},
        {"just fits", MIB + 1, 3 * MIB + 1, nullptr, ""},
    };
    for (const auto& [name, max_bytes, free_bytes, damage, log_line] : cases) {
        SCOPED_TRACE(name);
        limits.max_bytes = max_bytes;
        limits.kept_free_bytes = 2 * MIB;
        hooks.total_bytes = [](const juce::File&) { return juce::int64{1} << 40; };
        if (free_bytes > 0)
            hooks.free_bytes = [&, free = free_bytes](const juce::File& folder) {
                EXPECT_TRUE(folder == packs_dir() || folder.isAChildOf(packs_dir())) << folder.getFullPathName();
                return free;
            };
        else
            hooks.free_bytes = free_bytes_on_disk;

        const auto archive = zip({{"NEW/", ""}, {"A/", ""}, {"A/first", half_mib}, {"NEW/second", half_mib + "!"}});
        if (damage != nullptr)
            damage(archive);
        tail.take_lines();
        import_all();

        const auto lines = tail.take_lines();
        if (std::string(log_line).empty()) {
            EXPECT_FALSE(archive.exists());
            EXPECT_EQ(files_in(packs_dir()).size(), 2u);
            packs_dir().getChildFile("NEW").deleteRecursively();
            folders.unregister_pack(packs_dir().getChildFile("NEW"));
            packs_dir().getChildFile("A/first").replaceWithText("old");
            continue;
        }
        EXPECT_TRUE(archive.exists());
        EXPECT_EQ(files_outside("none"), installed);
        EXPECT_THAT(registered(), ElementsAre("A"));
        EXPECT_THAT(lines, Contains(AllOf(StartsWith("ERROR - "), HasSubstr(log_line))));
        archive.deleteFile();
    }
}

TEST_F(Packs, RegisteringFindsTheLaneSourcesAndFollowsNoCycle) {
    write_entries(packs_dir(), {{"P/a/back", "-> .."}, {"P/inner/lane_sources/", ""}, {"Q/loop", "-> ."}});
    EXPECT_EQ(list_folder_tree(packs_dir().getChildFile("P")).size(), 4);

    folders.register_pack(packs_dir().getChildFile("P"));
    folders.register_pack(packs_dir().getChildFile("Q"));
    EXPECT_THAT(registered(), ElementsAre("Q", "P/inner"));

    folders.unregister_pack(packs_dir().getChildFile("P/inner"));
    EXPECT_THAT(registered(), ElementsAre("Q"));
    EXPECT_FALSE(resolver.has_search_folder(packs_dir().getChildFile("P/inner/lane_sources")));
}

} // namespace
} // namespace zent
