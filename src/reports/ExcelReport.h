#pragma once

#include "Errors.h"
#include "ShownRation.h"

#include <QString>

class TCalcDoc;
class TCalcOffice;

// The office cannot be started or the copy of the template cannot be opened: the report's
// own message, ready to show.
class EExcelConnectError : public EAppError {
    using EAppError::EAppError;
};

inline const QString ExcelConnectText =
    QStringLiteral("Не получается подключится к Excel.Отчет не может быть сохранен. Ошибка:");

// The spreadsheet template beside the executable.
QString ExcelTemplatePath();

// The report's title: the file name without its folder and without the first ".xls" in it
// (letter case counts: "Отчет.XLS" keeps its extension).
QString ReportTitle(const QString &file);

// Writes the ration as shown into the report sheet of an open copy of the template.
void WriteExcelSheet(TCalcDoc &doc, const TShownRation &rac, const QString &title);

// The whole report: opens the template in the office, writes the sheet and stores it as an
// Excel 97–2003 workbook under `file`, replacing what is there. Does nothing for an empty list.
// EExcelConnectError when the template is missing (the office is then not started), the office
// cannot be started or the template opened; any later failure goes on as it is. Whatever
// fails, nothing is left under `file` but what was there before.
void ExcelReport(TCalcOffice &office, const TShownRation &rac, const QString &file);
