#pragma once

#include "UMy.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Every statement on the diary's tables: tab_den (a day's weight and note, keyed by the date)
// and tab_den_racion (a day's entries). Each write is one transaction.

// An entry of a day's record: the entry as the current ration holds it, and its product's and
// measure's names as they were when the day was recorded (none: gone already then), so that a
// product deleted later still shows in past days.
struct TDenEntry {
    TRacionItem item;
    std::optional<QString> prod;
    std::optional<QString> mera;
};

// A day of the diary: its entries in the ration's order, its weight and its note.
struct TDen {
    QDate date;
    QList<TDenEntry> entries;
    std::optional<double> ves; // kg; none recorded
    QString zametka;
    TArraySave Items() const;
};

// Whether the diary may be written. A file whose upgrade failed has no diary: that raises the
// Russian text of the failure. A file of a later program is read only.
enum class TDiaryAccess { Writable, ReadOnly };
TDiaryAccess DiaryAccess();
// Why the diary is read only; empty while it may be written.
QString DiaryReadOnlyText();
// Raises the Russian text of an upgrade that failed when the database was opened, so that the
// user learns at start why the diary is missing; nothing otherwise.
void ReportFailedUpgrade();

// The date as the tables key it: "2026-12-12".
QString DenKey(const QDate &date);
// The date as the user reads it: "12.12.2026".
QString DateText(const QDate &date);
// The heading of a day: "Пятница, 12.12.2026", with ", сегодня" on `today`.
QString DenTitle(const QDate &date, const QDate &today);

// The days from `first` to `last` that have a record (entries), in date order.
QList<QDate> RecordedDays(const QDate &first, const QDate &last);
TDen ReadDen(const QDate &date);
// The entries become the day's record, replacing the one it had; the names of their products
// and measures are taken from the catalogue as it is now.
void WriteDenRacion(const QDate &date, const TArraySave &items);
// Removes the day's record; its weight and note stay.
void DeleteDenRacion(const QDate &date);
void WriteDenVes(const QDate &date, std::optional<double> ves);
void WriteDenZametka(const QDate &date, const QString &zametka);
// The weight of the latest day that has one.
std::optional<double> LastVes();
