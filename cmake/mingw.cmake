# The toolchain for cross-building 64-bit Windows programs on Debian.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# scripts/build-windows-libraries builds into this folder what Debian has not packaged for Windows.
cmake_path(SET TARVO_WINDOWS_LIBRARIES NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../build/windows-libraries/install")
set(CMAKE_FIND_ROOT_PATH "${TARVO_WINDOWS_LIBRARIES}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${TARVO_WINDOWS_LIBRARIES}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")

# JUCE and Eigen are sources and headers only, so Debian's own serve.
file(GLOB JUCE_DIR /usr/lib/*/cmake/JUCE-7.*)
set(Eigen3_DIR /usr/share/eigen3/cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
