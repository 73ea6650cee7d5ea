#pragma once

#include "OfficeError.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// A spreadsheet document open in the office (LibreOffice Calc). This side speaks Qt only; UNO
// stays inside the office layer's sources, so only they need the office's SDK.
//
// Every call into the office is a round trip of a fraction of a millisecond: write cells in
// blocks and format whole ranges (or lists of ranges), never cell by cell.

// What a cell holds and how it looks, as read back from a document.
struct TCellLook {
    enum Kind { Empty, Value, Text, Formula };
    Kind kind = Empty;
    QString text; // as the cell shows it
    double value = 0;
    QString numberFormat; // format code, in the notation of the format's locale
    int fontColor = -1;   // 0xRRGGBB; -1 automatic
    bool bold = false;
    int fill = -1; // 0xRRGGBB; -1 no fill
    // Edges that carry a solid line.
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

// One spreadsheet document open, hidden, in the office. Addresses are A1-style on the first
// sheet ("B4", "B4:I9"); where the name says ranges, several joined by ';' are one call.
// Colours are 0xRRGGBB. A call that fails throws EOfficeError.
class TCalcDoc {
public:
    ~TCalcDoc(); // closes the document unsaved
    TCalcDoc(const TCalcDoc &) = delete;
    TCalcDoc &operator=(const TCalcDoc &) = delete;

    // Fills the range row by row: a QString becomes a text, a number a value, a null
    // QVariant an empty cell. The rows must match the range's size.
    void SetValues(const QString &range, const QList<QVariantList> &rows);
    // Number format by its code in the notation of QLocale() ("0,0" under a comma locale).
    void SetNumberFormat(const QString &ranges, const QString &code);
    enum Borders {
        FrameAndVerticals, // outer edges and the inner vertical lines
        FullGrid           // those and the inner horizontal lines
    };
    // Thin continuous lines.
    void SetBorders(const QString &ranges, Borders borders);
    void SetFont(const QString &ranges, int color, bool bold);
    void SetFontHeight(const QString &ranges, double points);
    // Solid fill; -1 removes the fill.
    void SetFill(const QString &ranges, int color);
    enum Align { Left, Centre, Right };
    void SetAlignment(const QString &ranges, Align align);
    void ClearContents(const QString &ranges);
    // Widths from column A on, in millimetres.
    void SetColumnWidths(const QList<double> &millimetres);
    // A4 portrait, 10 mm margins, no header or footer.
    void SetPageA4();
    void SetSheetName(const QString &name);
    // Writes the document as an Excel 97–2003 workbook, replacing the file.
    void StoreAsExcel97(const QString &file);

    TCellLook Look(const QString &cell);

    // What the office layer holds of the document.
    struct TImpl;
    explicit TCalcDoc(std::unique_ptr<TImpl> impl);

private:
    std::unique_ptr<TImpl> d;
};
