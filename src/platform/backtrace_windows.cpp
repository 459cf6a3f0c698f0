#include "platform/backtrace.h"

#include <array>
#include <windows.h>

// JUCE gives no backtrace when it is built with MinGW.

namespace zent {
namespace {

constexpr DWORD MAX_FRAMES = 128;

/// The module and the offset in it, which `addr2line` turns into a function.
juce::String describe_frame(const void* address) {
    HMODULE module = nullptr;
    std::array<wchar_t, 1024> path{};
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &module))
        GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));

    const auto offset = reinterpret_cast<juce::int64>(address) - reinterpret_cast<juce::int64>(module);
    return juce::String(path.data()).fromLastOccurrenceOf("\\", false, false) + " + 0x" +
           juce::String::toHexString(offset);
}

} // namespace

juce::String stack_backtrace() {
    std::array<void*, MAX_FRAMES> frames{};
    const size_t num_frames = CaptureStackBackTrace(0, MAX_FRAMES, frames.data(), nullptr);

    juce::String text;
    for (size_t i = 0; i < num_frames; ++i)
        text << static_cast<int>(i) << ": " << describe_frame(frames[i]) << juce::newLine;
    return text;
}

} // namespace zent
