list(APPEND SYTOMIR_CORE_SOURCES
    search/Poisk.h search/Poisk.cpp)
list(APPEND SYTOMIR_GUI_SOURCES
    search/UPoiskpas.h search/UPoiskpas.cpp search/UPoiskpas.ui)
