# The VST3 bundle. Hosts recognise the plug-in by these codes and names: they never change.
juce_add_plugin(Tarvo
    FORMATS VST3
    PRODUCT_NAME "Tarvo"
    COMPANY_NAME "Kelvaron"
    COMPANY_WEBSITE "https://kelvaron.example"
    PLUGIN_MANUFACTURER_CODE Zent
    PLUGIN_CODE Tarv
    VERSION 1.08
    VST3_CATEGORIES Instrument
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE)

include("${CMAKE_CURRENT_LIST_DIR}/juce_vst3_wrapper.cmake")

# The shared JUCE library already defines this, to the same value but in other words.
foreach(property COMPILE_DEFINITIONS INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(definitions Tarvo ${property})
    list(FILTER definitions EXCLUDE REGEX "^JUCE_STANDALONE_APPLICATION=")
    set_target_properties(Tarvo PROPERTIES ${property} "${definitions}")
endforeach()

tarvo_sources(sources "${PROJECT_SOURCE_DIR}/src/plugin")
target_sources(Tarvo PRIVATE ${sources})
set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "${TARVO_WARNINGS}")
target_link_libraries(Tarvo PUBLIC tarvo_screens)

if(WIN32)
    set(binary_folder x86_64-win)
else()
    set(binary_folder ${JUCE_TARGET_ARCHITECTURE}-linux)
endif()
set_target_properties(Tarvo_VST3 PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${TARVO_BUNDLE}/Contents/${binary_folder}")
target_sources(Tarvo_VST3 PRIVATE $<TARGET_OBJECTS:tarvo_self_tests>)
target_link_options(Tarvo_VST3 PRIVATE ${TARVO_PLUGIN_LINK_OPTIONS})
if(NOT WIN32)
    # libstdc++'s headers give some inline variables a unique binding, and the loader never unloads a library that
    # exports one: a host could not unload the plug-in. Only the entry points are exported.
    set(exports "${PROJECT_SOURCE_DIR}/cmake/plugin_exports.map")
    target_link_options(Tarvo_VST3 PRIVATE "LINKER:--version-script=${exports}")
    set_property(TARGET Tarvo_VST3 APPEND PROPERTY LINK_DEPENDS "${exports}")
endif()
add_dependencies(Tarvo_VST3 tarvo_bundle_resources)
