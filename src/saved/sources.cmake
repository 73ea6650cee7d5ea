list(APPEND SYTOMIR_CORE_SOURCES
    saved/SavedRations.h saved/SavedRations.cpp
    saved/SavedModel.h saved/SavedModel.cpp)
list(APPEND SYTOMIR_GUI_SOURCES
    saved/USaveRacion.h saved/USaveRacion.cpp saved/USaveRacion.ui)
