list(APPEND SYTOMIR_CORE_SOURCES
    ration/RacionList.h ration/RacionList.cpp
    ration/RacionData.h ration/RacionData.cpp
    ration/RacionModel.h ration/RacionModel.cpp)
list(APPEND SYTOMIR_GUI_SOURCES
    ration/URacionPanel.h ration/URacionPanel.cpp ration/URacionPanel.ui
    ration/UVvod.h ration/UVvod.cpp ration/UVvod.ui)
