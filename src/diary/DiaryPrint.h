#pragma once

class QDate;
class QPrinter;
class QString;
class QWidget;

// Lays a rich text out on the printer's pages with `heading` at the head of every page and
// "Страница 2 из 5" at its foot, in black whatever the palette of the screen: the pages are
// paper. Raises a Russian text when the printer or the file cannot be written.
void PrintDocument(QPrinter *printer, const QString &html, const QString &heading);

// The diary window's commands "Экспорт в CSV…", "Экспорт в PDF…" and "Печать…": each asks
// for the period over `over`, starting from the month of `month`, then for the file or in the
// print preview, and says when the period holds nothing.
void ExportCsvClick(QWidget *over, const QDate &month);
void ExportPdfClick(QWidget *over, const QDate &month);
void PrintClick(QWidget *over, const QDate &month);
