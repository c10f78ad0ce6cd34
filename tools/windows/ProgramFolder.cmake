# The Windows program folder (build-windows/Orvenyes): the delivered data files
# and assets as the Linux build's generator made them, the Windows executables,
# and the DLLs and Qt plugins they load. Included by tools/CMakeLists.txt in the
# Windows build only.

set(ORVENYES_LINUX_PROGRAM_FOLDER "${CMAKE_SOURCE_DIR}/build/Orvenyes" CACHE PATH
    "The Linux build's program folder, whose generated data files the Windows one takes")
if(NOT EXISTS "${ORVENYES_LINUX_PROGRAM_FOLDER}/KMT/Feteor.mdb")
    message(FATAL_ERROR "No generated data files in ${ORVENYES_LINUX_PROGRAM_FOLDER}: "
                        "build the Linux program folder first (tools/windows/build.sh does)")
endif()

# What the executables load, as "source|place in the program folder" lines.
set(deploy "")
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin "${qt_core_dll}" DIRECTORY)
get_filename_component(qt_prefix "${qt_bin}" DIRECTORY)
foreach(module Core Gui Widgets PrintSupport Network)
    string(APPEND deploy "${qt_bin}/Qt6${module}.dll|Qt6${module}.dll\n")
endforeach()
# Plugins sit in their kind's folder beside the program, where Qt looks. No
# network information plugin: Qt's Network List Manager backend does not build
# with MinGW, and without one the program asks the network interfaces whether
# it is online.
foreach(plugin platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle
               imageformats/qjpeg imageformats/qico imageformats/qgif
               tls/qschannelbackend tls/qcertonlybackend)
    string(APPEND deploy "${qt_prefix}/plugins/${plugin}.dll|${plugin}.dll\n")
endforeach()
# The compiler's runtime: the -posix compiler's C++ library, its support
# library and the threads library.
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(runtime_path "${runtime_path}" REALPATH)
    string(APPEND deploy "${runtime_path}|${runtime}\n")
endforeach()
get_filename_component(crypto_lib_dir "${OPENSSL_CRYPTO_LIBRARY}" DIRECTORY)
file(GLOB crypto_dll "${crypto_lib_dir}/../bin/libcrypto-*.dll")
if(NOT crypto_dll)
    message(FATAL_ERROR "No libcrypto DLL beside ${OPENSSL_CRYPTO_LIBRARY}")
endif()
get_filename_component(crypto_name "${crypto_dll}" NAME)
string(APPEND deploy "${crypto_dll}|${crypto_name}\n")

# Qt's own texts (the buttons of its dialogs) in Hungarian, from the host's
# translations, and a qt.conf that makes the program folder Qt's prefix: the
# plugins beside the program, the translations in translations/.
set(qt_translation /usr/share/qt6/translations/qtbase_hu.qm)
if(EXISTS ${qt_translation})
    string(APPEND deploy "${qt_translation}|translations/qtbase_hu.qm\n")
endif()
set(qt_conf ${CMAKE_CURRENT_BINARY_DIR}/qt.conf)
file(WRITE ${qt_conf} "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
string(APPEND deploy "${qt_conf}|qt.conf\n")

set(deploy_list ${CMAKE_CURRENT_BINARY_DIR}/windows-deploy.txt)
file(WRITE ${deploy_list} "${deploy}")

add_custom_target(program_folder ALL
    COMMAND ${CMAKE_COMMAND} -DFROM=${ORVENYES_LINUX_PROGRAM_FOLDER} -DTO=${PROGRAM_FOLDER}
            -DDEPLOY=${deploy_list} -P ${CMAKE_CURRENT_LIST_DIR}/AssembleProgramFolder.cmake
    COMMENT "Putting together the Windows program folder"
    VERBATIM)
add_dependencies(program_folder Orvenyes)
