list(APPEND SYTOMIR_CORE_SOURCES
    data/DbErrors.h data/DbErrors.cpp
    data/UDM.h data/UDM.cpp
    data/Schema.h data/Schema.cpp
    data/UnicodeLike.h data/UnicodeLike.cpp)
