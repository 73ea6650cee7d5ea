#pragma once

#include "RacionList.h"
#include "Ration.h"

#include <QFrame>
#include <QStringList>
#include <memory>

namespace Ui {
class TRacionPanel;
}
class QKeyEvent;

// The ration area of the main window: the ration list with its meal subtotals, the day
// totals under it, the check boxes that steer them, and the ration buttons. It shows the
// current ration and follows its changes; the buttons that open other windows only announce
// their clicks.
class TRacionPanel : public QFrame {
    Q_OBJECT
public:
    explicit TRacionPanel(TRation &ration, QWidget *parent = nullptr);
    ~TRacionPanel() override;

    // List view.
    void APaintLVRAcExecute();
    void CB1Click();
    void CB2Click();
    void CBProcClick();
    // A double click on an entry row, or Enter on it, chooses that entry for editing.
    void LVRacDblClick();
    // Ration commands: Delete deletes the entry the user is on.
    void LVRacKeyDown(QKeyEvent *event);
    void ButClearClick();
    void ANoEnableExecute();
    void AEnableExecute();
    void ADeleteRacExecute();

    // The check boxes as the settings file keeps them: meal subtotals, the Б/Ж/У columns, the
    // day's Б/Ж/У in percent. Setting a box to another state runs its click handler.
    void SetCheckBoxes(bool subtotals, bool bzu, bool percent);
    bool SubtotalsShown() const;
    bool BzuShown() const;
    bool PercentShown() const;
    // The day totals in grams as the totals list shows them: the grams, kcal, Б, Ж and У
    // cells; empty while the ration is empty.
    QStringList DayTotalsInGrams() const;
    // The rows of the ration list with their kinds, and the rows of the totals list (the day
    // row, then the hidden grams row), every cell's text as shown.
    QList<TRacShownRow> ListRows() const;
    QList<QStringList> TotalRows() const;

    // The line beside the day totals that compares the day with the norm; empty hides it.
    void SetNormaText(const QString &text);

    // The list panel gets this height and the button panel moves below it; a window made
    // taller afterwards gives the list panel the height over this layout.
    void SetListPanelHeight(int height);
    // A screen narrower than the window's designed width: the panels and the lists' columns
    // are fitted into the window's new outer width, and the ration buttons into their panel;
    // the portions' column gives up at most `lack`.
    void FitNarrowScreen(int outerWidth, int lack);

signals:
    void EntryChosen(int index);
    void SaveKakClicked();
    void SaveClicked();
    void LoadClicked();
    void SloznClicked();
    void ExcelClicked();
    void HTMLClicked();
    void DnevnikClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RationChanged(TRation::TChange change);
    void CurrentChanged();
    // The day totals of the ration as the list now shows it.
    void ShowTotals();
    // The ration buttons in their designed row, or, on a button panel narrower than the row,
    // narrower by what their captions leave spare, and past that in two rows.
    void FitButtons();

    std::unique_ptr<Ui::TRacionPanel> m_ui;
    TRation &fRation;
    class TAnchors *fAnchors;
    class TRacionModel *fRows;
    class TRacTotalsModel *fTotals;
};
