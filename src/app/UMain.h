#pragma once

#include "DishHost.h"
#include "DnevnikHost.h"
#include "Norma.h"
#include "Poisk.h"
#include "Ration.h"
#include "ShownRation.h"

#include <QMainWindow>
#include <memory>

namespace Ui {
class TfMain;
}
class TCataloguePanel;
class TRacionPanel;

// The main window. It holds the current ration, places the catalogue panel above the ration
// panel, and wires the panels to the dialogs of the other subsystems.
class TfMain : public QMainWindow, public IDishHost, public IPoiskHost, public IDnevnikHost {
    Q_OBJECT
public:
    explicit TfMain(QWidget *parent = nullptr);
    ~TfMain() override;

    TRation &CurrentRation() { return fRation; }

    // Connects the panels to the dialogs; run once every window exists.
    void ConnectForms();
    // A note in the status bar, which appears only for it: what went wrong where no box may
    // interrupt the user (the start's backup).
    void ShowStatus(const QString &text);
    // The database file was replaced: the catalogue is painted anew from it.
    void ShowRestoredDatabase();
    // The ration as the lists show it, which is what the reports read.
    TShownRation ShownRation() const;

    // Start-up and frame.
    void FormCreate();
    void ScreenAdaptation(int screenWidth, int screenHeight);
    void FormCanResize(int newWidth);
    void XiButton1Click();
    // The close guard and what closing writes.
    bool FormCloseQuery();
    void FormClose();

    // IDishHost
    TNutrients RationTotals() const override;
    QList<TGrupChoice> DishGroups() const override;
    int SelectedGroupId() const override;
    void EditNewProduct(const TNutrients &per100) override;
    void ShowGroup(int id) override;
    // IPoiskHost
    bool ShowProduct(qint32 idGrup, qint32 idProd) override;
    // IDnevnikHost
    bool MayReplaceRation(QWidget *over) override;
    // The line that compares the day with the norm follows the ration and the stored norm.
    void ShowNorma();
    void NormaChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Lays the areas out as docked panels do: the catalogue strip across the top, the ration
    // area filling the rest.
    void Dock();

    std::unique_ptr<Ui::TfMain> m_ui;
    TRation fRation;
    TCataloguePanel *fCatalogue;
    TRacionPanel *fRacion;
    TQuickPoisk fQuickPoisk{*this};
    // The catalogue strip's height at the window's laid-out height (the design's, or the one
    // the screen adaptation gave it); a taller window shares the difference among the lists.
    int fStripHeight = 0;
    int fLaidOutHeight = 0;
    TNorma fDayNorma;
    bool fShown = false;
};

extern TfMain *fMain;
