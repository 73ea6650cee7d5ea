list(APPEND SYTOMIR_GUI_SOURCES
    widgets/Anchors.h widgets/Anchors.cpp
    widgets/KeyPress.h widgets/KeyPress.cpp
    widgets/ListView.h widgets/ListView.cpp
    widgets/Look.h widgets/Look.cpp
    widgets/Redraw.h
    widgets/UpDown.h widgets/UpDown.cpp
    widgets/WindowFrame.h widgets/WindowFrame.cpp
    widgets/ErrorBox.h widgets/ErrorBox.cpp
    widgets/Guard.h widgets/Guard.cpp
    widgets/UMessage.h widgets/UMessage.cpp widgets/UMessage.ui
    widgets/UDialog.h widgets/UDialog.cpp widgets/UDialog.ui)
