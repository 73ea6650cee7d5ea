# LibreOffice as Debian installs it (libreoffice-calc-nogui, libreoffice-dev,
# libreoffice-dev-common): program/ holds the office and its type registries, sdk/ the
# headers, libraries and cppumaker.
set(SYTOMIR_OFFICE_DIR /usr/lib/libreoffice CACHE PATH "LibreOffice installation folder")
set(office_program ${SYTOMIR_OFFICE_DIR}/program)
set(office_sdk ${SYTOMIR_OFFICE_DIR}/sdk)
find_program(SYTOMIR_CPPUMAKER cppumaker PATHS ${office_sdk}/bin NO_DEFAULT_PATH REQUIRED)

# C++ headers of just the UNO types the office layer uses (and what they need).
set(office_types
    awt.FontWeight
    beans.XMultiPropertySet
    beans.XPropertySet
    bridge.XUnoUrlResolver
    connection.NoConnectException
    container.XIndexAccess
    container.XNameAccess
    container.XNamed
    frame.XComponentLoader
    frame.XStorable
    io.IOException
    lang.XMultiComponentFactory
    lang.XMultiServiceFactory
    sheet.CellFlags
    sheet.XCellRangeData
    sheet.XSheetCellRangeContainer
    sheet.XSheetOperation
    sheet.XSpreadsheetDocument
    style.XStyleFamiliesSupplier
    table.BorderLineStyle
    table.CellHoriJustify
    table.CellRangeAddress
    table.TableBorder2
    table.XCell
    table.XCellRange
    table.XColumnRowRange
    text.XTextRange
    uno.XComponentContext
    util.XCloseable
    util.XNumberFormats
    util.XNumberFormatsSupplier)
list(TRANSFORM office_types PREPEND -Tcom.sun.star. OUTPUT_VARIABLE office_type_args)
set(office_headers ${CMAKE_CURRENT_BINARY_DIR}/uno_headers)
add_custom_command(OUTPUT ${office_headers}/generated
    COMMAND ${CMAKE_COMMAND} -E make_directory ${office_headers}
    COMMAND ${SYTOMIR_CPPUMAKER} -Gc -O${office_headers} ${office_type_args}
        ${office_program}/types.rdb ${office_program}/types/offapi.rdb
    COMMAND ${CMAKE_COMMAND} -E touch ${office_headers}/generated
    DEPENDS ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Generating the UNO headers of the office layer"
    VERBATIM)
add_custom_target(office_headers DEPENDS ${office_headers}/generated)

# The office's process (start, watch, end) needs Qt only; the document wrapper and the UNO
# connection are the parts compiled against the SDK.
add_library(sytomir_office STATIC
    reports/OfficeError.h
    reports/OfficeProcess.h reports/OfficeProcess.cpp
    reports/Uno.h
    reports/CalcDoc.h reports/CalcDoc.cpp
    reports/CalcOffice.h reports/CalcOffice.cpp)
add_dependencies(sytomir_office office_headers)
target_include_directories(sytomir_office PUBLIC core reports)
target_include_directories(sytomir_office SYSTEM PRIVATE ${office_sdk}/include ${office_headers})
target_compile_definitions(sytomir_office PRIVATE
    UNX GCC LINUX CPPU_ENV=gcc3 SYTOMIR_OFFICE_PROGRAM="${office_program}")
target_compile_options(sytomir_office PRIVATE ${SYTOMIR_WARNINGS})
# The SDK's libraries are links into program/, whose own libraries they need: found there at
# link time and, through the run path, when the program starts.
target_link_libraries(sytomir_office
    PUBLIC Qt6::Core
    PRIVATE ${office_sdk}/lib/libuno_cppuhelpergcc3.so ${office_sdk}/lib/libuno_cppu.so
        ${office_sdk}/lib/libuno_sal.so)
target_link_options(sytomir_office INTERFACE
    "LINKER:-rpath-link,${office_program}" "LINKER:-rpath,${office_program}")
