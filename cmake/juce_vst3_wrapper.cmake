# JUCE's VST3 wrapper, compiled into the bundle, with the patches in this folder applied to a copy of it in the build
# tree. Each patch mends a fault of JUCE's that a host can reach; configuring fails if one no longer applies.
set(wrapper_patches "${CMAKE_CURRENT_LIST_DIR}/juce_vst3_midi_mapping.patch")

get_target_property(wrapper_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FILTER wrapper_sources INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
list(LENGTH wrapper_sources count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "JUCE's VST3 wrapper is not where it was expected")
endif()
cmake_path(GET wrapper_sources PARENT_PATH client_dir)

set(patched_dir "${PROJECT_BINARY_DIR}/juce_vst3_wrapper")
set(work_dir "${patched_dir}/patching")
file(REMOVE_RECURSE "${work_dir}")
file(COPY "${client_dir}/VST3/juce_VST3_Wrapper.cpp" DESTINATION "${work_dir}")
foreach(patch_file IN LISTS wrapper_patches)
    execute_process(COMMAND patch --batch --forward --quiet -p1 -i "${patch_file}"
                    WORKING_DIRECTORY "${work_dir}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${patch_file} does not apply to ${client_dir}/VST3/juce_VST3_Wrapper.cpp")
    endif()
endforeach()
# Written only where it changed, so that configuring again compiles nothing again.
configure_file("${work_dir}/juce_VST3_Wrapper.cpp" "${patched_dir}/VST3/juce_VST3_Wrapper.cpp" COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${wrapper_patches})

# The copy includes the rest of the wrapper by relative paths, which are found from the wrapper's own folder.
file(CONFIGURE OUTPUT "${patched_dir}/juce_audio_plugin_client_VST3.cpp" CONTENT "#include \"VST3/juce_VST3_Wrapper.cpp\"\n")
set_source_files_properties("${patched_dir}/juce_audio_plugin_client_VST3.cpp"
    PROPERTIES INCLUDE_DIRECTORIES "${client_dir}/VST3")
get_target_property(all_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(TRANSFORM all_sources REPLACE ".*/juce_audio_plugin_client_VST3\\.cpp$"
     "${patched_dir}/juce_audio_plugin_client_VST3.cpp")
set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${all_sources}")
