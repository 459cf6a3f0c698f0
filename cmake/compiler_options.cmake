# Everything that only g++ and its linkers understand stands in this file.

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

if(TARVO_SANITIZERS)
    set(CMAKE_CXX_FLAGS_RELEASE "-Og -g1 -DNDEBUG")
    set(TARVO_NUMERIC_OPTIONS -O2)
    add_compile_options(-fsanitize=${TARVO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(TARVO_SANITIZED=1)
    add_link_options(-fsanitize=${TARVO_SANITIZERS})
    # The instrumentation misleads g++'s flow analysis.
    list(APPEND TARVO_WARNINGS -Wno-maybe-uninitialized -Wno-tsan)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess> $<$<COMPILE_LANGUAGE:CXX>:-fpch-deps>)
endif()

find_program(MOLD mold)
if(MOLD AND NOT WIN32)
    add_link_options(-fuse-ld=mold)
endif()
