#include "UMain.h"
#include "ui_UMain.h"

#include "Application.h"
#include "BackupCommands.h"
#include "CatalogueData.h"
#include "DesignScale.h"
#include "DiaryData.h"
#include "Errors.h"
#include "ForumReport.h"
#include "Guard.h"
#include "Look.h"
#include "Numbers.h"
#include "Paths.h"
#include "Reports.h"
#include "Settings.h"
#include "UBludo.h"
#include "UCataloguePanel.h"
#include "UDialog.h"
#include "UDnevnik.h"
#include "UNewMera.h"
#include "UNewProd.h"
#include "UPoiskpas.h"
#include "URacionPanel.h"
#include "URestore.h"
#include "USaveRacion.h"
#include "UVvod.h"
#include "WindowFrame.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

TfMain *fMain = nullptr;

namespace {

const QString Section = QStringLiteral("lvRac");

QString IniFile()
{
    return AppDir() + QStringLiteral("setting.ini");
}

QString Bit(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TfMain::TfMain(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::TfMain>())
{
    m_ui->setupUi(this);
    ScaleDesign(this);
    ShowFocusFromFirstKey();
    setWindowTitle(QStringLiteral("Сытомир — дневник питания. Автор: Сытомир-команда, ") +
                   SytomirSite);
    fCatalogue = new TCataloguePanel(m_ui->centralwidget);
    fRacion = new TRacionPanel(fRation, m_ui->centralwidget);
    fRacion->move(0, fCatalogue->height());
    fStripHeight = fCatalogue->height();
    fLaidOutHeight = height();
    ConnectGuarded(fCatalogue, &TCataloguePanel::HelpClicked, this, &TfMain::XiButton1Click);
    // The ration's names follow the catalogue.
    ConnectGuarded(fCatalogue, &TCataloguePanel::CatalogueChanged, fRacion,
                   &TRacionPanel::APaintLVRAcExecute);
    ConnectGuarded(fCatalogue, &TCataloguePanel::PoiskKeyUp, this,
                   [this](const QString &text) { fQuickPoisk.EdPoiskKeyUp(text); });
    ConnectGuarded(fCatalogue, &TCataloguePanel::PoiskChanged, this,
                   [this] { fQuickPoisk.EdPoiskChange(); });
    ConnectGuarded(fCatalogue, &TCataloguePanel::PoiskLeft, this,
                   [this] { fQuickPoisk.EdPoiskExit(); });
    ConnectGuarded(fRacion, &TRacionPanel::ExcelClicked, this,
                   [this] { ButExcelClick(this, ShownRation()); });
    ConnectGuarded(fRacion, &TRacionPanel::HTMLClicked, this,
                   [this] { ButHTMLClick(this, ShownRation()); });
    ConnectGuarded(&fRation, &TRation::Changed, this, &TfMain::ShowNorma);
}

TfMain::~TfMain() = default;

void TfMain::ConnectForms()
{
    ConnectGuarded(fCatalogue, &TCataloguePanel::ProductChosen, fVvod, &TfVvod::OpenForAdd);
    ConnectGuarded(fRacion, &TRacionPanel::EntryChosen, fVvod, &TfVvod::OpenForEdit);
    ConnectGuarded(fNewMera, &TfNewMera::ProductsChanged, fCatalogue,
                   &TCataloguePanel::APaintTVProdExecute);
    ConnectGuarded(fNewMera, &TfNewMera::MeasureDeleted, fRacion,
                   &TRacionPanel::APaintLVRAcExecute);
    ConnectGuarded(fRacion, &TRacionPanel::SaveClicked, fSaveRacion, &TfSaveRacion::ButSaveClick);
    ConnectGuarded(fRacion, &TRacionPanel::SaveKakClicked, fSaveRacion,
                   &TfSaveRacion::ButSaveKakClick);
    ConnectGuarded(fRacion, &TRacionPanel::LoadClicked, fSaveRacion, &TfSaveRacion::ButLoadClick);
    ConnectGuarded(fRacion, &TRacionPanel::SloznClicked, fBludo, &TfBludo::ButSloznClick);
    ConnectGuarded(fCatalogue, &TCataloguePanel::PoiskClicked, fPoisk, &TfPoisk::ButPoiskClick);
    ConnectGuarded(fRestore, &TfRestore::DatabaseRestored, this, &TfMain::ShowRestoredDatabase);
    ConnectGuarded(fRacion, &TRacionPanel::DnevnikClicked, fDnevnik, &TfDnevnik::Open);
    ConnectGuarded(fDnevnik, &TfDnevnik::NormaChanged, this, &TfMain::NormaChanged);
    ConnectGuarded(fDnevnik, &TfDnevnik::BackupClicked, this, [] { ButBackupClick(fDnevnik); });
    ConnectGuarded(fDnevnik, &TfDnevnik::RestoreClicked, fRestore, &TfRestore::Open);
    ConnectGuarded(fRestore, &TfRestore::DatabaseRestored, fDnevnik, &TfDnevnik::DatabaseReplaced);
}

void TfMain::ShowStatus(const QString &text)
{
    QStatusBar *bar = statusBar();
    bar->showMessage(text);
    bar->show();
    // The bar takes its height from the areas, which are placed by hand.
    layout()->activate();
    Dock();
}

void TfMain::ShowRestoredDatabase()
{
    const int group = fCatalogue->SelectedGroupId();
    fCatalogue->APaintTVGrupExecute();
    fCatalogue->ShowGroup(group);
}

void TfMain::FormCreate()
{
    // What the desktop leaves to windows: the window is never larger than that.
    const QRect screen = this->screen()->availableGeometry();
    ScreenAdaptation(screen.width(), screen.height());

    try {
        DeleteProductsWithoutGroup();
    } catch (const EAppError &) {
        // A missing database is reported by the next statement, the group tree's.
    }
    fCatalogue->APaintTVGrupExecute();

    const auto read = [](const char *key) {
        return ReadIni(IniFile(), Section, QString::fromLatin1(key), QStringLiteral("1")) ==
               QStringLiteral("1");
    };
    fRacion->SetCheckBoxes(read("CB1"), read("CB2"), read("CB4"));
    fRation.SetSaved(true);
    NormaChanged();
}

void TfMain::ScreenAdaptation(int screenWidth, int screenHeight)
{
    // The window's frame counts: it is known before the window is first shown where the window
    // manager tells it.
    if (screenHeight < Scaled(768)) {
        const QMargins frame = FrameMargins(this);
        const int newHeight = screenHeight - Scaled(30) - frame.top() - frame.bottom();
        // The designed minimum height would refuse the lower window, so it goes first and
        // then follows the new height.
        setMinimumHeight(qMin(minimumHeight(), newHeight));
        resize(width(), newHeight);
        setMinimumHeight(height());
        fStripHeight = static_cast<int>(RoundEven(screenHeight / 2.0)) - Scaled(90);
        fLaidOutHeight = height();
        Dock();
        fRacion->SetListPanelHeight(fStripHeight);
    }
    if (screenWidth < Scaled(870)) {
        // On a screen narrower than the designed minimum width the minimum gives way, so that
        // the whole window stays on the screen.
        const QMargins frame = FrameMargins(this);
        const int newWidth = screenWidth - Scaled(20) - frame.left() - frame.right();
        // The portions' column gives up room for a screen narrower than the design itself;
        // a window that is too wide only for a bigger font takes it from the products' names.
        const int lack = screenWidth < 870 ? width() - newWidth : 0;
        setMinimumWidth(qMin(minimumWidth(), newWidth));
        resize(newWidth, height());
        Dock();
        fRacion->FitNarrowScreen(newWidth + frame.left() + frame.right(), lack);
        fCatalogue->FitNarrowScreen();
    }
}

void TfMain::FormCanResize(int newWidth)
{
    fCatalogue->FitWindowWidth(newWidth);
}

void TfMain::Dock()
{
    // The central widget fills the window, which has no bars; its size is read from the
    // window, which has it at once also while hidden. Height over the laid-out one goes to the
    // lists: a third to the catalogue strip, two thirds to the ration area.
    const int strip = fStripHeight + std::max(0, height() - fLaidOutHeight) / 3;
    fCatalogue->setGeometry(0, 0, width(), strip);
    fRacion->setGeometry(0, strip, width(), height() - strip);
}

void TfMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Guard([this] {
        Dock();
        FormCanResize(frameGeometry().width());
    });
}

void TfMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!fShown) {
        fShown = true;
        Guard([this] { fRacion->ANoEnableExecute(); });
        // An older database whose diary could not be added says so once the window is up.
        QTimer::singleShot(0, this, [] { Guard([] { ReportFailedUpgrade(); }); });
    }
}

void TfMain::closeEvent(QCloseEvent *event)
{
    // A close event comes accepted: after an error in the handlers the window still closes.
    Guard([&] {
        if (!FormCloseQuery()) {
            event->ignore();
            return;
        }
        FormClose();
        event->accept();
    });
}

bool TfMain::FormCloseQuery()
{
    if (fRation.Saved())
        return true;
    if (!fDialog->Ask(QStringLiteral("Сохранить изменения в текущем рационе?"), this))
        return true;
    // The window stays open whatever the save does, an error included: the error is
    // reported here instead of escaping the close, which would let the window go.
    TApplication::Dispatch([] { fSaveRacion->ButSaveKakClick(); });
    return false;
}

void TfMain::FormClose()
{
    // The diary stores what its fields hold as it closes.
    fDnevnik->close();
    fRation.Clear();
    WriteIni(IniFile(), Section, QStringLiteral("CB1"), Bit(fRacion->SubtotalsShown()));
    WriteIni(IniFile(), Section, QStringLiteral("CB2"), Bit(fRacion->BzuShown()));
    WriteIni(IniFile(), Section, QStringLiteral("CB4"), Bit(fRacion->PercentShown()));
    WriteIni(IniFile(), Section, QStringLiteral("CB3"), Bit(fNewProd->BZYPanelShown()));
}

void TfMain::XiButton1Click()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppDir() + QStringLiteral("Справка.html")));
}

TShownRation TfMain::ShownRation() const
{
    TShownRation shown;
    shown.rows = fRacion->ListRows();
    const QList<QStringList> totals = fRacion->TotalRows();
    if (totals.size() == 2) {
        shown.dayRow = totals[0];
        shown.gramsRow = totals[1];
    }
    shown.showBzu = fRacion->BzuShown();
    return shown;
}

TNutrients TfMain::RationTotals() const
{
    const QStringList day = fRacion->DayTotalsInGrams();
    if (day.size() < 5)
        return {};
    return DishTotalsFromTexts(day[1], day[2], day[3], day[4]);
}

QList<TGrupChoice> TfMain::DishGroups() const
{
    return fCatalogue->GroupNodes();
}

int TfMain::SelectedGroupId() const
{
    return fCatalogue->SelectedGroupId();
}

void TfMain::EditNewProduct(const TNutrients &per100)
{
    fCatalogue->NewProductWithValues(per100);
}

void TfMain::ShowGroup(int id)
{
    fCatalogue->ShowGroup(id);
}

bool TfMain::ShowProduct(qint32 idGrup, qint32 idProd)
{
    return fCatalogue->ShowProduct(idGrup, idProd);
}

bool TfMain::MayReplaceRation(QWidget *over)
{
    if (fRation.Saved() || fRation.IsEmpty())
        return true;
    if (!fDialog->Ask(QStringLiteral("Сохранить изменения в текущем рационе?"), over))
        return true;
    fSaveRacion->ButSaveKakClick();
    return fRation.Saved();
}

void TfMain::ShowNorma()
{
    fRacion->SetNormaText(fDayNorma.IsSet() ? NormaLine(fDayNorma, DayKkal(fRation.Items()))
                                            : QString());
}

void TfMain::NormaChanged()
{
    fDayNorma = ReadNorma();
    ShowNorma();
}
