# The kinds of target that the project is made of.

# The C++ files below `folder`. Of those named for a system, only this system's are taken.
function(tarvo_sources result folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*.cpp")
    if(WIN32)
        list(FILTER files EXCLUDE REGEX "_linux(_test)?\\.cpp$")
    else()
        list(FILTER files EXCLUDE REGEX "_windows(_test)?\\.cpp$")
    endif()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# A flavour is a set of compiler options with the headers that are precompiled for it.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/empty.cpp" CONTENT "")
function(tarvo_flavour name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OPTIONS;HEADERS")
    add_library(flavour_${name} OBJECT EXCLUDE_FROM_ALL "${PROJECT_BINARY_DIR}/empty.cpp")
    target_compile_options(flavour_${name} PRIVATE ${TARVO_WARNINGS} ${arg_OPTIONS})
    target_link_libraries(flavour_${name} PRIVATE juce_settings)
    target_precompile_headers(flavour_${name} PRIVATE
        <algorithm> <array> <atomic> <cmath> <functional> <map> <memory> <mutex> <numbers> <optional> <span> <thread>
        <unordered_map> <vector> <juce_audio_processors/juce_audio_processors.h> <juce_dsp/juce_dsp.h> ${arg_HEADERS})
endfunction()

# JUCE's definitions and include paths without the library, so that precompiling need not wait for it.
add_library(juce_settings INTERFACE)
foreach(property IN ITEMS COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES SYSTEM_INCLUDE_DIRECTORIES)
    set_property(TARGET juce_settings PROPERTY INTERFACE_${property} $<TARGET_PROPERTY:tarvo_juce,INTERFACE_${property}>)
endforeach()

tarvo_flavour(product)
tarvo_flavour(numeric OPTIONS ${TARVO_NUMERIC_OPTIONS})
tarvo_flavour(test OPTIONS ${TARVO_TEST_OPTIONS} HEADERS <gtest/gtest.h> <gmock/gmock.h>)

function(tarvo_use_flavour target flavour)
    get_target_property(options flavour_${flavour} COMPILE_OPTIONS)
    target_compile_options(${target} PRIVATE ${options})
    target_precompile_headers(${target} REUSE_FROM flavour_${flavour})
    target_link_libraries(${target} PUBLIC tarvo_juce)
endfunction()

# The library `tarvo_<folder>` of one folder of `src`.
function(tarvo_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FLAVOUR" "USES")
    if(NOT arg_FLAVOUR)
        set(arg_FLAVOUR product)
    endif()
    tarvo_sources(sources "${PROJECT_SOURCE_DIR}/src/${folder}")
    list(FILTER sources EXCLUDE REGEX "_self_test\\.cpp$")
    add_library(tarvo_${folder} STATIC ${sources} "${PROJECT_BINARY_DIR}/empty.cpp")
    tarvo_use_flavour(tarvo_${folder} ${arg_FLAVOUR})
    target_include_directories(tarvo_${folder} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    list(TRANSFORM arg_USES PREPEND tarvo_)
    target_link_libraries(tarvo_${folder} PUBLIC ${arg_USES})
    set_property(GLOBAL APPEND PROPERTY TARVO_FOLDERS ${folder})
endfunction()

# A development program, made of the C++ files of the calling folder and the given libraries.
function(tarvo_tool name)
    tarvo_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
    add_executable(${name} ${sources})
    tarvo_use_flavour(${name} product)
    target_link_libraries(${name} PRIVATE tarvo_toolkit ${ARGN})
endfunction()
