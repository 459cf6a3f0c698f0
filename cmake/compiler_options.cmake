# Everything that only g++, Clang and their linkers understand stands in this file.

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

set(TARVO_WARNINGS -Wall -Wextra -Werror)

# Test code is large and does little arithmetic of its own, so it is built for compile time.
set(TARVO_TEST_OPTIONS -Og)

# Loops over samples are vectorised, and stay usable in a debug build, where Eigen would be 35 times slower.
set(TARVO_NUMERIC_OPTIONS -O3)

if(WIN32)
    # The bundle needs no DLL but the system's.
    add_link_options(-static)
else()
    # One code model for libraries and programs, so that they can share precompiled headers.
    add_compile_options(-fPIC)
endif()

# MinGW spills AVX values with aligned moves, to a stack that it aligns to 16 bytes only.
if(MINGW)
    add_compile_options(-Wa,-muse-unaligned-vector-move)
endif()

if(TARVO_SANITIZERS)
    set(CMAKE_CXX_FLAGS_RELEASE "-Og -g1 -DNDEBUG")
    set(TARVO_NUMERIC_OPTIONS -O2)
    add_compile_options(-fsanitize=${TARVO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(TARVO_SANITIZED=1)
    add_link_options(-fsanitize=${TARVO_SANITIZERS})
    # JUCE compares two empty memory blocks with memcmp(null, null, 0), and a lane without samples stores such blocks.
    set(TARVO_JUCE_CORE_OPTIONS -fno-sanitize=nonnull-attribute)
    # Clang puts the sanitizers' run-time library into the program, so the plug-in finds it only when it is loaded.
    set(TARVO_PLUGIN_LINK_OPTIONS LINKER:-z,undefs)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # The instrumentation misleads g++'s flow analysis.
        list(APPEND TARVO_WARNINGS -Wno-maybe-uninitialized -Wno-tsan)
    endif()
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang objects to a deprecated call inside libstdc++ 12's own `stable_sort`.
    add_compile_options(-Wno-deprecated-declarations)
    # Clang's -Og takes as long as its -O1.
    set(TARVO_TEST_OPTIONS -O0)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(ccache_settings CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Lets another checkout hit the cache. Clang cannot have this: its precompiled headers name their own folder.
        list(APPEND ccache_settings "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess> $<$<COMPILE_LANGUAGE:CXX>:-fpch-deps>)
    else()
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER env ${ccache_settings} "${CCACHE}")
endif()

# Not mold: version 1.10 now and then starts the read-only segment in an unmapped page, and the result does not load.
find_program(LLD ld.lld)
if(LLD AND NOT WIN32)
    add_link_options(-fuse-ld=lld)
endif()
