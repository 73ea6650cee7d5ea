#pragma once

#include "DiaryData.h"
#include "Norma.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The diary of a period handed on: as a table file for spreadsheets and as a document to print
// or to keep as PDF.

// "с 01.12.2026 по 31.12.2026".
QString PeriodText(const QDate &first, const QDate &last);

// The table file's column captions.
QStringList DiaryCsvColumns();
// The days as a table file that a Russian spreadsheet opens as it is: UTF-8 with its
// byte-order mark, ';' between fields, the comma in numbers, a first record of column
// captions. Each entry is a record of its day, time, meal (numbered from 1 within the day),
// product, portion as the ration list shows it, grams, kcal, Б, Ж and У; a day with a weight or
// a note has a record of its own with them after its entries.
QByteArray DiaryCsv(const QList<TDen> &days);

// The days as the ration list shows them, each under its heading: the entries with the meals'
// subtotals, the day's totals, the day against the norm, the weight and the note. A rich text
// (the HTML that QTextDocument reads), with no page head or foot: those belong to the pages.
QString DiaryDocument(const QList<TDen> &days, const TNorma &norma);
