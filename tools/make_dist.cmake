# Makes the release folder ${DIST_DIR}/Сытомир and ${DIST_DIR}/Сытомир.tar.gz. The folder holds
# the program as SETUP.EXE (started under that name it installs itself) and every file the
# installer copies; a missing one stops here rather than in the user's installation.
set(folder ${DIST_DIR}/Сытомир)
set(files
    "${PROGRAM}|SETUP.EXE"
    "${SHIPPED_DB}|KKAL.mdb"
    "${SETTINGS}|setting.ini"
    "${BIN_DIR}/1.xls|1.xls"
    "${BIN_DIR}/Справка.html|Справка.html")
foreach(entry ${files})
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 source)
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "dist: ${source} is missing; build it first")
    endif()
endforeach()

file(REMOVE_RECURSE "${folder}" "${DIST_DIR}/Сытомир.tar.gz")
file(MAKE_DIRECTORY "${folder}")
foreach(entry ${files})
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    file(COPY_FILE "${source}" "${folder}/${target}")
    if(target STREQUAL "SETUP.EXE")
        file(CHMOD "${folder}/${target}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD "${folder}/${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf Сытомир.tar.gz Сытомир
    WORKING_DIRECTORY "${DIST_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dist: cannot make ${DIST_DIR}/Сытомир.tar.gz")
endif()
message(STATUS "Release folder: ${folder}")
message(STATUS "Archive: ${DIST_DIR}/Сытомир.tar.gz")
