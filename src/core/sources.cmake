list(APPEND SYTOMIR_CORE_SOURCES
    core/Errors.h core/Errors.cpp
    core/Numbers.h core/Numbers.cpp
    core/NumberInput.h core/NumberInput.cpp
    core/Paths.h core/Paths.cpp
    core/Settings.h core/Settings.cpp
    core/UMy.h core/UMy.cpp
    core/Ration.h core/Ration.cpp)
