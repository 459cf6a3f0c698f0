find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(Eigen3 3.4 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

# Debian's JUCE comes without its bundled codecs.
pkg_check_modules(codecs REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg libpng libjpeg zlib)
# The Fourier transforms of `core`, in single precision, and in double where a spectrum's order must not hang on
# rounding. The locks of FFTW's planners come with its threads libraries, which Debian packages on their own and the
# Windows build of scripts/build-windows-libraries has inside the main ones.
pkg_check_modules(fftw REQUIRED IMPORTED_TARGET fftw3f fftw3)
set(fftw_threads "")
foreach(library fftw3f_threads fftw3_threads)
    find_library(${library}_path NAMES ${library} HINTS ${fftw_LIBRARY_DIRS})
    if(${library}_path)
        list(APPEND fftw_threads ${${library}_path})
    endif()
endforeach()

# JUCE compiles its modules into every target that links them. Here they are compiled once, into `tarvo_juce`.
add_library(tarvo_juce STATIC)
foreach(module IN ITEMS core events data_structures graphics gui_basics gui_extra opengl cryptography dsp
                        audio_basics audio_devices audio_formats audio_processors audio_utils)
    get_target_property(sources juce_${module} INTERFACE_SOURCES)
    set_property(TARGET juce_${module} PROPERTY INTERFACE_SOURCES "")
    set_property(TARGET juce_${module} PROPERTY SYSTEM ON)
    target_sources(tarvo_juce PRIVATE ${sources})
    if(module STREQUAL core)
        set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "${TARVO_JUCE_CORE_OPTIONS}")
    endif()
    target_link_libraries(tarvo_juce PUBLIC juce_${module})
endforeach()

target_link_libraries(tarvo_juce PUBLIC PkgConfig::codecs)
target_compile_definitions(tarvo_juce PUBLIC
    $<$<PLATFORM_ID:Windows>:FLAC__NO_DLL>
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1 # lets tests and tools pump messages; the plug-in runs no loop of its own
    JUCE_PLUGINHOST_VST3=1
    JUCE_STANDALONE_APPLICATION=0
    JUCE_USE_CURL=0
    JUCE_USE_MP3AUDIOFORMAT=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0)
