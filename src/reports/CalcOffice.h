#pragma once

#include "Errors.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// The spreadsheet office (LibreOffice Calc), run headless as a child of this program and
// driven through UNO. This side speaks Qt only; UNO stays inside CalcOffice.cpp, so only that
// file needs the office's SDK.
//
// Every call into the office is a round trip of a fraction of a millisecond: write cells in
// blocks and format whole ranges (or lists of ranges), never cell by cell.

// The office cannot be started, a document cannot be opened or stored, or a call into it
// failed; carries the office's own text where it gave one.
class EOfficeError : public EAppError {
    using EAppError::EAppError;
};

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

// The office process and the connection to it. Started on first use with a private profile
// and kept for later documents. It runs in a process group of its own, watched by a small
// shell that ends the whole group (and removes the profile) as soon as this program lets go
// of it: on Kill(), when the object is destroyed, and when the program ends in any way,
// killed included, since the watcher sees its end of a pipe close.
//
// Documents are worked on by one thread at a time (a report's worker); Kill() may come from
// any thread, and makes a call in progress fail.
class TCalcOffice {
public:
    TCalcOffice();
    ~TCalcOffice();
    TCalcOffice(const TCalcOffice &) = delete;
    TCalcOffice &operator=(const TCalcOffice &) = delete;

    // The program's office, ended with the application object.
    static TCalcOffice &Instance();

    // Starts the office and connects to it, unless that is done and the office is still
    // alive. Throws EOfficeError when it cannot be started or does not answer in time.
    void Start();
    // Opens a workbook (Start() first). EOfficeError when it is missing or unreadable.
    std::unique_ptr<TCalcDoc> Open(const QString &file);
    // A new empty spreadsheet.
    std::unique_ptr<TCalcDoc> NewDocument();
    // Ends the office's whole process group now; the next Start() starts it anew.
    void Kill();

    // Process group of the running office, 0 when none; for checks that it is gone.
    qint64 ProcessGroup() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};
