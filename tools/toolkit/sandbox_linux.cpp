#include "toolkit/sandbox.h"

#include "platform/data_roots.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace zent {

void set_home_folder(const juce::File& folder) {
    // The X cookie is looked for in the home folder unless it is named.
    const auto cookie = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".Xauthority");
    if (cookie.existsAsFile())
        setenv("XAUTHORITY", cookie.getFullPathName().toRawUTF8(), 0);

    redirect_user_roots(folder);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        unsetenv(name);
}

void stay_off_unnamed_displays() {
    // A name without a colon is no display at all: Xlib refuses it before it opens a connection.
    if (const char* name = std::getenv("DISPLAY"); name == nullptr || *name == '\0')
        setenv("DISPLAY", "none", 1);
}

void tolerate_window_system_errors() {
    using Handler = int (*)(void*, void*);
    if (void* x11 = dlopen("libX11.so.6", RTLD_NOW))
        if (auto* set_handler = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetErrorHandler")))
            set_handler([](void*, void*) { return 0; });
}

namespace {

constexpr std::array INTERRUPTIONS{SIGINT, SIGHUP, SIGTERM};

// A signal handler may do next to nothing, so it hands the signal's number through a pipe to a thread that deletes.
// The number 0 stops that thread.
std::array<int, 2> wake_pipe{-1, -1};
pid_t owner = 0;
// Not a static object: a program that exits while the thread waits must not be ended by the thread's destructor.
std::thread* deleter = nullptr;
std::array<struct sigaction, INTERRUPTIONS.size()> earlier{};

void end_as_signalled(int number) {
    signal(number, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(number);
}

void on_interruption(int number) {
    const int interrupted_errno = errno;
    // A child that was forked without exec has no deleter, and the folder is its parent's.
    const auto byte = static_cast<unsigned char>(number);
    if (getpid() != owner || write(wake_pipe[1], &byte, 1) != 1)
        end_as_signalled(number);
    errno = interrupted_errno;
}

/// The process's other threads may go on writing into the folder until it ends, so a child deletes the files once
/// its parent is gone. It holds none of its parent's descriptors, which would keep the parent's locks and pipes open.
/// Between fork and exec it calls only what a signal handler may.
void delete_after_exit(std::vector<std::string> paths) {
    std::vector<char*> command{const_cast<char*>("rm"), const_cast<char*>("-rf"), const_cast<char*>("--")};
    for (auto& path : paths)
        command.push_back(path.data());
    command.push_back(nullptr);

    const pid_t parent = getpid();
    if (fork() != 0)
        return;
    close_range(0, ~0U, 0);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, 1);
    dup2(nothing, 2);
    setsid();
    while (getppid() == parent) {
        constexpr timespec POLL{0, 2'000'000};
        nanosleep(&POLL, nullptr);
    }
    execv("/bin/rm", command.data());
    _exit(EXIT_FAILURE);
}

void wait_and_delete(const juce::Array<juce::File>& files) {
    std::vector<std::string> paths;
    for (const auto& file : files)
        paths.push_back(file.getFullPathName().toStdString());
    unsigned char number = 0;
    while (read(wake_pipe[0], &number, 1) < 0 && errno == EINTR) {
    }
    if (number == 0)
        return;
    end_error_line_at_interruption();
    delete_after_exit(std::move(paths));
    end_as_signalled(number);
}

} // namespace

void delete_on_interruption(const juce::Array<juce::File>& files) {
    if (deleter != nullptr || pipe2(wake_pipe.data(), O_CLOEXEC) != 0)
        return;
    owner = getpid();
    deleter = new std::thread(wait_and_delete, files);

    struct sigaction action {};
    action.sa_handler = on_interruption;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < INTERRUPTIONS.size(); ++i) {
        sigaction(INTERRUPTIONS[i], &action, &earlier[i]);
        // A program started to ignore a hang-up (by nohup) goes on ignoring it.
        if (earlier[i].sa_handler == SIG_IGN)
            sigaction(INTERRUPTIONS[i], &earlier[i], nullptr);
    }
}

void stop_deleting_on_interruption() {
    if (deleter == nullptr)
        return;
    for (size_t i = 0; i < INTERRUPTIONS.size(); ++i) {
        struct sigaction current {};
        sigaction(INTERRUPTIONS[i], nullptr, &current);
        if (current.sa_handler == on_interruption)
            sigaction(INTERRUPTIONS[i], &earlier[i], nullptr);
    }
    const unsigned char stop = 0;
    while (write(wake_pipe[1], &stop, 1) < 0 && errno == EINTR) {
    }
    deleter->join();
    delete deleter;
    deleter = nullptr;
    for (int& descriptor : wake_pipe) {
        close(descriptor);
        descriptor = -1;
    }
}

} // namespace zent
