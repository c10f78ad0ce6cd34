# cmake -DFROM=<Linux program folder> -DTO=<Windows program folder>
#       -DDEPLOY=<list of "source|target" lines> -P AssembleProgramFolder.cmake
#
# Takes the Linux program folder's data and assets (not its executables or the
# Linux launcher script), then the DLLs and plugins, each copied only when it
# differs, so that an unchanged folder is left as it is.

# Entry by entry: a PATTERN is matched against the whole path, so excluding
# "Orvenyes" (the Linux executable) would exclude the folder FROM itself.
file(GLOB entries RELATIVE ${FROM} ${FROM}/*)
list(REMOVE_ITEM entries Orvenyes orvenyes-cli orvenyes-keydriver)
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "\\.sh$")
        file(COPY ${FROM}/${entry} DESTINATION ${TO}
             PATTERN "*.sh" EXCLUDE
             PATTERN "*.ldb" EXCLUDE)
    endif()
endforeach()

file(STRINGS ${DEPLOY} lines)
foreach(line IN LISTS lines)
    string(REPLACE "|" ";" pair "${line}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "Missing ${source} for the program folder")
    endif()
    get_filename_component(dir "${TO}/${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${source}" "${TO}/${target}" ONLY_IF_DIFFERENT)
endforeach()
