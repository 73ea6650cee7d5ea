# Puts the files the program expects beside the executable. KKAL.mdb and setting.ini hold the
# user's diary and choices: they are written only when none is there yet.
file(MAKE_DIRECTORY ${BIN_DIR})
if(NOT EXISTS ${BIN_DIR}/KKAL.mdb)
    file(COPY_FILE ${SHIPPED_DB} ${BIN_DIR}/KKAL.mdb)
endif()
if(NOT EXISTS ${BIN_DIR}/setting.ini)
    file(COPY_FILE ${RESOURCES}/setting.ini ${BIN_DIR}/setting.ini)
endif()
if(EXISTS ${RESOURCES}/1.xls)
    file(COPY_FILE ${RESOURCES}/1.xls ${BIN_DIR}/1.xls ONLY_IF_DIFFERENT)
endif()
