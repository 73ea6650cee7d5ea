#pragma once

#include "CalcDoc.h"

#include <QString>

#include <memory>

// The office and the UNO connection to it. The office (TOfficeProcess) is started on first use
// and kept for later documents; it ends on Kill(), when the object is destroyed, and when the
// program ends in any way.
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
