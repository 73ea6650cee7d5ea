list(APPEND SYTOMIR_CORE_SOURCES
    reports/ShownRation.h reports/ShownRation.cpp
    reports/ForumReport.h reports/ForumReport.cpp
    reports/ExcelReport.h reports/ExcelReport.cpp)
list(APPEND SYTOMIR_GUI_SOURCES
    reports/Reports.h reports/Reports.cpp
    reports/BusyDialog.h reports/BusyDialog.cpp
    reports/Unit1.h reports/Unit1.cpp reports/Unit1.ui)

# The office layer is a library of its own: only it is compiled against the office's SDK and
# the UNO headers generated from the office's type registries.
include(${CMAKE_CURRENT_LIST_DIR}/office.cmake)
list(APPEND SYTOMIR_CORE_LIBRARIES sytomir_office)
