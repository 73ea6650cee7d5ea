list(APPEND SYTOMIR_CORE_SOURCES
    diary/Norma.h diary/Norma.cpp
    diary/DiaryData.h diary/DiaryData.cpp
    diary/DenModel.h diary/DenModel.cpp
    diary/Grafiki.h diary/Grafiki.cpp
    diary/DiaryExport.h diary/DiaryExport.cpp)
list(APPEND SYTOMIR_GUI_SOURCES
    diary/DnevnikHost.h
    diary/FieldNote.h diary/FieldNote.cpp
    diary/DenCalendar.h diary/DenCalendar.cpp
    diary/UNorma.h diary/UNorma.cpp diary/UNorma.ui
    diary/UDnevnik.h diary/UDnevnik.cpp diary/UDnevnik.ui
    diary/GrafikChart.h diary/GrafikChart.cpp
    diary/UGrafiki.h diary/UGrafiki.cpp diary/UGrafiki.ui
    diary/UPeriod.h diary/UPeriod.cpp diary/UPeriod.ui
    diary/DiaryPrint.h diary/DiaryPrint.cpp)
