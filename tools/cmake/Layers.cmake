# Libraries by layer and the check that no file includes a higher layer.
#
# orvenyes_layer(NAME [ON LOWER] [LINKS libs...] SOURCES files...)
#   makes the static library orvenyes_NAME from the listed files (relative to
#   the calling folder); it may include its own headers and those of LOWER and
#   everything below it.
# orvenyes_check_layers()
#   checks that every source file is listed in exactly one layer, and adds the
#   build step that scans the includes before any layer library is compiled.

function(orvenyes_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "ON" "LINKS;SOURCES")
    set(files)
    foreach(source IN LISTS layer_SOURCES)
        list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endforeach()
    add_library(orvenyes_${name} STATIC ${files})
    target_include_directories(orvenyes_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    set(allowed ${name})
    if(layer_ON)
        target_link_libraries(orvenyes_${name} PUBLIC orvenyes_${layer_ON})
        get_property(lower_allowed GLOBAL PROPERTY ORVENYES_LAYER_${layer_ON}_ALLOWED)
        list(APPEND allowed ${lower_allowed})
    endif()
    if(layer_LINKS)
        target_link_libraries(orvenyes_${name} PUBLIC ${layer_LINKS})
    endif()
    set_property(GLOBAL APPEND PROPERTY ORVENYES_LAYERS ${name})
    set_property(GLOBAL PROPERTY ORVENYES_LAYER_${name}_ALLOWED ${allowed})
    set_property(GLOBAL PROPERTY ORVENYES_LAYER_${name}_SOURCES ${layer_SOURCES})
endfunction()

function(orvenyes_check_layers)
    get_property(layers GLOBAL PROPERTY ORVENYES_LAYERS)
    set(manifest "")
    set(listed)
    set(all_files)
    foreach(layer IN LISTS layers)
        get_property(allowed GLOBAL PROPERTY ORVENYES_LAYER_${layer}_ALLOWED)
        get_property(sources GLOBAL PROPERTY ORVENYES_LAYER_${layer}_SOURCES)
        foreach(source IN LISTS sources)
            if(source IN_LIST listed)
                message(FATAL_ERROR "${source} is listed in more than one layer")
            endif()
            list(APPEND listed ${source})
            list(APPEND all_files ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        endforeach()
        string(REPLACE ";" "," allowed_text "${allowed}")
        string(REPLACE ";" "," sources_text "${sources}")
        string(APPEND manifest "${layer}|${allowed_text}|${sources_text}\n")
    endforeach()

    # A file on disk that no layer lists would build nowhere and go unchecked.
    file(GLOB_RECURSE on_disk RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(file IN LISTS on_disk)
        if(NOT file IN_LIST listed AND NOT file STREQUAL "main.cpp")
            message(FATAL_ERROR "src/${file} belongs to no layer: list it in src/CMakeLists.txt")
        endif()
    endforeach()

    set(manifest_file ${CMAKE_CURRENT_BINARY_DIR}/layers.manifest)
    file(WRITE ${manifest_file} "${manifest}")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file}
                -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DSTAMP=${stamp}
                -P ${CMAKE_SOURCE_DIR}/tools/cmake/CheckLayers.cmake
        DEPENDS ${manifest_file} ${all_files} ${CMAKE_SOURCE_DIR}/tools/cmake/CheckLayers.cmake
        COMMENT "Checking that no file includes a higher layer"
        VERBATIM)
    add_custom_target(layer_check DEPENDS ${stamp})
    foreach(layer IN LISTS layers)
        add_dependencies(orvenyes_${layer} layer_check)
    endforeach()
endfunction()
