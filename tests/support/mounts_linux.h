#pragma once

#include <juce_core/juce_core.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>

// Disks made for a test: a folder seen read-only, a small disk in memory, and an exFAT disk that keeps no modes, links
// or owners. All need root; the exFAT disk needs FUSE, a loop device and the tools of Debian's `exfat-fuse` and
// `exfatprogs`.

namespace zent {

/// The folder, read-only for everyone, root too, for as long as this object lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const juce::File& folder) : path(folder.getFullPathName()) {
        is_mounted = mount(path.toRawUTF8(), path.toRawUTF8(), nullptr, MS_BIND, nullptr) == 0;
        if (is_mounted && mount(nullptr, path.toRawUTF8(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            release();
    }
    ~ReadOnlyFolder() { release(); }

    bool is_read_only() const { return is_mounted; }

    /// Writable again from now on.
    void release() {
        if (is_mounted)
            umount2(path.toRawUTF8(), MNT_DETACH);
        is_mounted = false;
    }

private:
    const juce::String path;
    bool is_mounted = false;
};

/// A disk in memory of `num_bytes`, mounted at `folder` for as long as this object lives.
class SmallDisk {
public:
    SmallDisk(const juce::File& folder, juce::int64 num_bytes) : path(folder.getFullPathName()) {
        folder.createDirectory();
        is_mounted =
            mount("tarvo-test", path.toRawUTF8(), "tmpfs", 0, ("size=" + juce::String(num_bytes)).toRawUTF8()) == 0;
    }
    ~SmallDisk() {
        if (is_mounted)
            umount2(path.toRawUTF8(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool is_mounted_ok() const { return is_mounted; }

private:
    const juce::String path;
    bool is_mounted = false;
};

/// An exFAT disk of a few MiB in an image file, mounted through FUSE at `folder` for as long as this object lives. It
/// keeps no hard links, and takes any mode without keeping it. (Debian's FUSE driver of FAT proper loses what a folder
/// holds when the folder is renamed, so no pack could be installed onto it.)
class FatDisk {
public:
    FatDisk(const juce::File& image, const juce::File& folder) : path(folder.getFullPathName()) {
        folder.createDirectory();
        const auto quoted = [](const juce::File& file) { return file.getFullPathName().quoted(); };
        const auto device = image.getSiblingFile(image.getFileName() + ".device");
        if (geteuid() != 0 || !juce::File("/dev/fuse").exists() ||
            std::system(("truncate -s 32M " + quoted(image) + " && mkfs.exfat " + quoted(image) +
                         " >/dev/null 2>&1 && losetup -f --show " + quoted(image) + " > " + quoted(device))
                            .toRawUTF8()) != 0)
            return;
        loop_device = device.loadFileAsString().trim();
        is_mounted =
            std::system(("mount.exfat-fuse " + loop_device + " " + quoted(folder) + " >/dev/null 2>&1").toRawUTF8()) ==
            0;
    }
    ~FatDisk() {
        if (is_mounted)
            umount2(path.toRawUTF8(), MNT_DETACH);
        if (loop_device.isNotEmpty())
            std::system(("losetup -d " + loop_device).toRawUTF8());
    }

    bool is_mounted_ok() const { return is_mounted; }

private:
    const juce::String path;
    juce::String loop_device;
    bool is_mounted = false;
};

} // namespace zent
