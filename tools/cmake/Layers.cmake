# Libraries by layer and the check that no file includes what its target does
# not link.
#
# orvenyes_layer(NAME [ON LOWER] [LINKS libs...] SOURCES files...)
#   makes the static library orvenyes_NAME from the listed files (relative to
#   the calling folder); it may include its own headers and those of LOWER and
#   everything below it, and the Qt modules that it and the layers below name
#   in LINKS.
# orvenyes_check_layers()
#   checks that every source file of src/ is listed in exactly one layer, and
#   adds the build step that scans the includes of every target (see below)
#   before any of them is compiled.
#
# The include check covers every library and executable with C++ sources in
# the project: the layers and the program in src/, the tools, the test support
# and each test, the benchmarks. A file may include
#   - a project header of its own target, or of a library its target links,
#     directly or through the PUBLIC links of the project's libraries it links;
#   - a Qt header of a module that its target, or one of those libraries, names
#     in its links: Qt6::Core allows <QString> and <QtCore/QString>.
# Qt's own dependencies between modules do not count: the compiler sees the
# Widgets headers wherever PrintSupport is linked, yet the printing layer may
# not include <QWidget>, and every target sees the whole Qt include folder,
# yet logic may not include <QtWidgets/QWidget>.
# A header beside a test or tool that no target lists (an area's test base,
# say) is read as part of each file that includes it, by that file's rule; a
# header of src/ must be listed in a layer.

function(orvenyes_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "ON" "LINKS;SOURCES")
    set(files)
    foreach(source IN LISTS layer_SOURCES)
        list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endforeach()
    add_library(orvenyes_${name} STATIC ${files})
    target_include_directories(orvenyes_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    if(layer_ON)
        target_link_libraries(orvenyes_${name} PUBLIC orvenyes_${layer_ON})
    endif()
    if(layer_LINKS)
        target_link_libraries(orvenyes_${name} PUBLIC ${layer_LINKS})
    endif()
    set_property(GLOBAL APPEND PROPERTY ORVENYES_LAYERS ${name})
    set_property(GLOBAL PROPERTY ORVENYES_LAYER_${name}_SOURCES ${layer_SOURCES})
endfunction()

function(orvenyes_check_layers)
    get_property(layers GLOBAL PROPERTY ORVENYES_LAYERS)
    set(listed)
    foreach(layer IN LISTS layers)
        get_property(sources GLOBAL PROPERTY ORVENYES_LAYER_${layer}_SOURCES)
        foreach(source IN LISTS sources)
            if(source IN_LIST listed)
                message(FATAL_ERROR "${source} is listed in more than one layer")
            endif()
            list(APPEND listed ${source})
        endforeach()
    endforeach()

    # A file on disk that no layer lists would build nowhere and go unchecked.
    file(GLOB_RECURSE on_disk RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(file IN LISTS on_disk)
        if(NOT file IN_LIST listed AND NOT file STREQUAL "main.cpp")
            message(FATAL_ERROR "src/${file} belongs to no layer: list it in src/CMakeLists.txt")
        endif()
    endforeach()

    # The tools, tests and benchmarks are defined after src/: the check is
    # added once the whole project is read.
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _orvenyes_add_include_check)
endfunction()

# Every library and executable defined in dir and the folders below it.
function(_orvenyes_targets_in dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        _orvenyes_targets_in(${subdir} below)
        list(APPEND targets ${below})
    endforeach()
    set(kept)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$")
            list(APPEND kept ${target})
        endif()
    endforeach()
    set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The target's C++ files, relative to the project folder.
function(_orvenyes_target_files target out)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(files)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx|h|hpp)$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${path} NORMALIZE inside)
        if(inside)
            file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
            list(APPEND files ${relative})
        endif()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# What a target may include: the project's libraries (units) and the Qt
# modules reached through links.
function(_orvenyes_reach target units out_units out_qt)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(reached ${target})
    set(qt)
    set(queue)
    foreach(link IN LISTS links)
        if(link MATCHES "^Qt6::(.+)$")
            list(APPEND qt Qt${CMAKE_MATCH_1})
        elseif(link IN_LIST units)
            list(APPEND queue ${link})
        endif()
    endforeach()
    while(queue)
        list(POP_FRONT queue library)
        if(library IN_LIST reached)
            continue()
        endif()
        list(APPEND reached ${library})
        get_target_property(public ${library} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS public)
            if(link MATCHES "^Qt6::(.+)$")
                list(APPEND qt Qt${CMAKE_MATCH_1})
            elseif(link IN_LIST units)
                list(APPEND queue ${link})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_DUPLICATES qt)
    set(${out_units} ${reached} PARENT_SCOPE)
    set(${out_qt} ${qt} PARENT_SCOPE)
endfunction()

function(_orvenyes_add_include_check)
    _orvenyes_targets_in(${CMAKE_SOURCE_DIR} candidates)
    set(units)
    foreach(target IN LISTS candidates)
        _orvenyes_target_files(${target} files)
        if(files)
            list(APPEND units ${target})
            set(files_${target} ${files})
        endif()
    endforeach()

    # Qt's include folder holds one folder per module (QtCore, QtWidgets, ...).
    get_target_property(core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    set(qt_root)
    foreach(dir IN LISTS core_includes)
        if(dir MATCHES "^(.*)/QtCore$" AND IS_DIRECTORY ${dir})
            set(qt_root ${CMAKE_MATCH_1})
            break()
        endif()
    endforeach()
    if(NOT qt_root)
        message(FATAL_ERROR "The include check finds no QtCore folder among ${core_includes}")
    endif()
    file(GLOB qt_modules LIST_DIRECTORIES true RELATIVE ${qt_root} ${qt_root}/Qt*)
    list(FILTER qt_modules INCLUDE REGEX "^Qt[A-Za-z0-9]+$")
    string(REPLACE ";" "," qt_modules_text "${qt_modules}")

    set(manifest "qt|${qt_root}|${qt_modules_text}\n")
    set(all_files)
    foreach(target IN LISTS units)
        _orvenyes_reach(${target} "${units}" reached qt)
        string(REGEX REPLACE "^orvenyes_" "" shown ${target})
        string(REPLACE ";" "," reached_text "${reached}")
        string(REPLACE ";" "," qt_text "${qt}")
        string(REPLACE ";" "," files_text "${files_${target}}")
        string(APPEND manifest "unit|${target}|${shown}|${reached_text}|${qt_text}|${files_text}\n")
        foreach(file IN LISTS files_${target})
            list(APPEND all_files ${CMAKE_SOURCE_DIR}/${file})
        endforeach()
    endforeach()
    # The headers beside tests and tools that no target lists.
    file(GLOB_RECURSE helpers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.h
         ${CMAKE_SOURCE_DIR}/tools/*.h ${CMAKE_SOURCE_DIR}/bench/*.h)
    list(APPEND all_files ${helpers})
    list(REMOVE_DUPLICATES all_files)

    set(manifest_file ${CMAKE_BINARY_DIR}/layers.manifest)
    file(CONFIGURE OUTPUT ${manifest_file} CONTENT "${manifest}" @ONLY)
    set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
    set(checker ${CMAKE_SOURCE_DIR}/tools/cmake/CheckLayers.cmake)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                -DSTAMP=${stamp} -P ${checker}
        DEPENDS ${manifest_file} ${all_files} ${checker}
        COMMENT "Checking that no file includes what its target does not link"
        VERBATIM)
    add_custom_target(layer_check DEPENDS ${stamp})
    foreach(target IN LISTS units)
        add_dependencies(${target} layer_check)
    endforeach()
endfunction()
