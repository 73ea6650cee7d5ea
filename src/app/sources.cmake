list(APPEND SYTOMIR_GUI_SOURCES
    app/Application.h app/Application.cpp
    app/Forms.h app/Forms.cpp
    app/UMain.h app/UMain.cpp app/UMain.ui)
