#pragma once

#include "DiaryData.h"
#include "Norma.h"
#include "Ration.h"

#include <QFont>
#include <QWidget>
#include <memory>

namespace Ui {
class TfDnevnik;
}
class IDnevnikHost;
class TDenModel;
class TGrafikiPanel;
class TfDialog;
class TfNorma;

// The diary window "Дневник питания": a month calendar whose days with a record are bold, and
// for the chosen day its entries as the ration list shows them, its totals against the norm,
// its weight and note, and the commands between the day and the current ration. One window,
// not modal, made once and shown again where the user left it.
class TfDnevnik : public QWidget {
    Q_OBJECT
public:
    TfDnevnik(TRation &ration, IDnevnikHost &host, QWidget *parent = nullptr);
    ~TfDnevnik() override;

    // Shows the window in front, on the day chosen last (today the first time). A database
    // without the diary's tables raises why, and the window stays closed.
    void Open();
    // Another database file took the place of the one shown (a copy restored): an open window
    // shows what the new one holds.
    void DatabaseReplaced();
    // Chooses a day, as a click in the calendar does.
    void ShowDay(const QDate &date);
    QDate Day() const { return fDen.date; }

    void CalDnevnikSelectionChanged();
    void CalDnevnikPageChanged();
    void ButZapisatClick();
    void ButZagruzitClick();
    void ButDobavitClick();
    void ButUdalitClick();
    void EdVesExit();
    void EdZametkaExit();
    void ButNormaClick();
    // A day clicked in a chart: the day's tab shows it.
    void GrafikDayChosen(const QDate &date);

signals:
    // The stored norm changed (or is gone).
    void NormaChanged();
    // The commands of the database's copies, which the main window carries out.
    void BackupClicked();
    void RestoreClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowDatabase();
    void PaintDay();
    void MarkDays();
    void MarkDay(const QDate &day, bool recorded);
    void ShowTotals();
    void FitColumns();
    void EnableButtons();
    void KeepGeometry();
    void PlaceFirstTime();
    void NormaStored();

    std::unique_ptr<Ui::TfDnevnik> m_ui;
    TRation &fRation;
    IDnevnikHost &fHost;
    // The window's own question box and norm dialog, which stand over it and not over the
    // main window.
    TfDialog *fAsk;
    TfNorma *fNormaDialog;
    TDenModel *fModel;
    TGrafikiPanel *fGrafiki;
    // The day's list's column captions' widths, which its columns are never narrower than.
    QList<int> fCaptionWidths;
    QFont fCaptionFont;
    TDen fDen;
    TNorma fNorma;
    bool fReadOnly = false;
    bool fPlaced = false;
};

extern TfDnevnik *fDnevnik;
