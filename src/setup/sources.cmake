list(APPEND SYTOMIR_CORE_SOURCES
    setup/Setup.h setup/Setup.cpp
    setup/DesktopEntries.h setup/DesktopEntries.cpp)
list(APPEND SYTOMIR_GUI_SOURCES
    setup/UfSetup.h setup/UfSetup.cpp setup/UfSetup.ui)
