#include "URacionPanel.h"
#include "ui_URacionPanel.h"

#include "Anchors.h"
#include "DesignScale.h"
#include "Guard.h"
#include "KeyPress.h"
#include "ListView.h"
#include "Look.h"
#include "Numbers.h"
#include "RacionList.h"
#include "RacionModel.h"
#include "SavedRations.h"
#include "UDialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

const QColor TotalsBackground(253, 242, 198);
const QString CurrentPrefix = QStringLiteral("Текущий рацион: ");

// Draws a meal's subtotal row on the totals' light yellow in blue bold; other rows keep the
// list's own look.
class TRacDelegate : public QStyledItemDelegate {
public:
    TRacDelegate(const TRacionModel *rows, QObject *parent)
        : QStyledItemDelegate(parent), fRows(rows)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (fRows->Kind(index.row()) != TRacRowKind::Subtotal)
            return;
        option->backgroundBrush = TotalsBackground;
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, Qt::blue);
    }

private:
    const TRacionModel *fRows;
};

} // namespace

TRacionPanel::TRacionPanel(TRation &ration, QWidget *parent)
    : QFrame(parent), m_ui(std::make_unique<Ui::TRacionPanel>()), fRation(ration)
{
    m_ui->setupUi(this);
    ScaleDesign(this);
    QPalette red = m_ui->EProc->palette();
    red.setColor(QPalette::Text, Qt::red);
    red.setColor(QPalette::Base, TotalsBackground);
    m_ui->EProc->setPalette(red);

    const QList<int> widths = {50, 300, 135, 60, 60, 50, 50, 50};
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(8);
    m_ui->LVRac->setFont(verdana);
    // The cream is the list's own, whatever the desktop's colours: its text is dark with it, or
    // a dark colour scheme's light text would stand on it unread.
    QPalette cream = m_ui->LVRac->palette();
    cream.setColor(QPalette::Base, QColor(255, 251, 240));
    cream.setColor(QPalette::Text, Qt::black);
    m_ui->LVRac->setPalette(cream);
    fRows = new TRacionModel(this);
    ListView::Setup(m_ui->LVRac, fRows, widths, true);
    m_ui->LVRac->setItemDelegate(new TRacDelegate(fRows, m_ui->LVRac));

    QFont redBold = verdana;
    redBold.setBold(true);
    m_ui->LVItog->setFont(redBold);
    QPalette totals = m_ui->LVItog->palette();
    totals.setColor(QPalette::Base, TotalsBackground);
    totals.setColor(QPalette::Text, Qt::red);
    m_ui->LVItog->setPalette(totals);
    fTotals = new TRacTotalsModel(this);
    ListView::Setup(m_ui->LVItog, fTotals, widths, true);
    // Only the day-total row shows; the grams row under it stays out of sight and out of
    // reach of scrolling and selection.
    m_ui->LVItog->horizontalHeader()->hide();
    m_ui->LVItog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui->LVItog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui->LVItog->setSelectionMode(QAbstractItemView::NoSelection);
    m_ui->LVItog->setFocusPolicy(Qt::NoFocus);
    m_ui->LVItog->verticalHeader()->setDefaultSectionSize(m_ui->LVItog->height() - 2);
    // The totals follow the ration list's columns when it scrolls sideways.
    ConnectGuarded(m_ui->LVRac->horizontalScrollBar(), &QScrollBar::valueChanged,
                   m_ui->LVItog->horizontalScrollBar(), &QScrollBar::setValue);

    // A taller area goes to the list panel and in it to the ration list; the day total, the
    // check boxes and the buttons keep their distances from the bottom.
    fAnchors = new TAnchors(this);
    fAnchors->Anchor(m_ui->XiPanel2, TAnchors::Bottom, true);
    fAnchors->Anchor(m_ui->XiPanel1, TAnchors::Bottom, false);
    fAnchors->Anchor(m_ui->LVRac, TAnchors::Right | TAnchors::Bottom, true);
    fAnchors->Anchor(m_ui->LVItog, TAnchors::Right, true);
    fAnchors->Anchor(m_ui->LVItog, TAnchors::Bottom, false);
    fAnchors->Anchor(m_ui->Label3, TAnchors::Right, false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->CB1, m_ui->CB2, m_ui->Label2,
                                                       m_ui->CBProc, m_ui->EProc})
        fAnchors->Anchor(w, TAnchors::Bottom, false);
    // The percent box stays at the right end of the totals row.
    fAnchors->Anchor(m_ui->CBProc, TAnchors::Right, false);
    fAnchors->Anchor(m_ui->EProc, TAnchors::Right, false);
    // The diary's button and norm line keep to the lower right corner, clear of the controls
    // that were there before them.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->LabNorma, m_ui->ButDnevnik})
        fAnchors->Anchor(w, TAnchors::Right | TAnchors::Bottom, false);

    ConnectGuarded(m_ui->CB1, &QCheckBox::clicked, this, &TRacionPanel::CB1Click);
    ConnectGuarded(m_ui->CB2, &QCheckBox::clicked, this, &TRacionPanel::CB2Click);
    ConnectGuarded(m_ui->CBProc, &QCheckBox::clicked, this, &TRacionPanel::CBProcClick);
    ConnectGuarded(m_ui->LVRac, &QAbstractItemView::doubleClicked, this,
                   &TRacionPanel::LVRacDblClick);
    ConnectGuarded(m_ui->ButClear, &QPushButton::clicked, this, &TRacionPanel::ButClearClick);
    ConnectGuarded(m_ui->ButSaveKak, &QPushButton::clicked, this, &TRacionPanel::SaveKakClicked);
    ConnectGuarded(m_ui->ButSave, &QPushButton::clicked, this, &TRacionPanel::SaveClicked);
    ConnectGuarded(m_ui->ButLoad, &QPushButton::clicked, this, &TRacionPanel::LoadClicked);
    ConnectGuarded(m_ui->ButSlozn, &QPushButton::clicked, this, &TRacionPanel::SloznClicked);
    ConnectGuarded(m_ui->ButExcel, &QPushButton::clicked, this, &TRacionPanel::ExcelClicked);
    ConnectGuarded(m_ui->ButHTML, &QPushButton::clicked, this, &TRacionPanel::HTMLClicked);
    ConnectGuarded(m_ui->ButDnevnik, &QPushButton::clicked, this, &TRacionPanel::DnevnikClicked);
    m_ui->ButSlozn->setToolTip(
        QStringLiteral("Сохранить как гововое блюдо (и расчитать калорийность порции)"));
    m_ui->LVRac->installEventFilter(this);

    ConnectGuarded(&fRation, &TRation::Changed, this, &TRacionPanel::RationChanged);
    ConnectGuarded(&fRation, &TRation::CurrentChanged, this, &TRacionPanel::CurrentChanged);
}

TRacionPanel::~TRacionPanel() = default;

bool TRacionPanel::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (watched == m_ui->LVRac && event->type() == QEvent::KeyPress)
            LVRacKeyDown(static_cast<QKeyEvent *>(event));
        return QFrame::eventFilter(watched, event);
    });
}

void TRacionPanel::RationChanged(TRation::TChange change)
{
    // A change of some entries changes only the rows that show them; loading and clearing
    // show the list anew.
    if (change == TRation::Added || change == TRation::Replaced || change == TRation::Deleted) {
        fRows->Follow(fRation.Items());
        // The list is left as showing it anew leaves it: nothing selected, scrolled to the top.
        m_ui->LVRac->selectionModel()->clear();
        m_ui->LVRac->scrollToTop();
        ShowTotals();
    } else {
        APaintLVRAcExecute();
    }
    if (change == TRation::Added || change == TRation::Replaced || change == TRation::Loaded)
        AEnableExecute();
    else if (change == TRation::Cleared)
        ANoEnableExecute();
}

void TRacionPanel::CurrentChanged()
{
    SetFittedText(m_ui->Label1,
                  fRation.Name().isEmpty() ? QString() : CurrentPrefix + fRation.Name());
}

void TRacionPanel::SetListPanelHeight(int height)
{
    m_ui->XiPanel2->resize(m_ui->XiPanel2->width(), height);
    m_ui->XiPanel1->move(m_ui->XiPanel1->x(), m_ui->XiPanel2->y() + m_ui->XiPanel2->height() + 1);
    // A window made taller later gives the height over this one to the list panel.
    fAnchors->Retake(this);
}

void TRacionPanel::FitNarrowScreen(int outerWidth, int lack)
{
    resize(outerWidth - Scaled(10), height());
    m_ui->XiPanel2->resize(width() - Scaled(17), m_ui->XiPanel2->height());
    m_ui->XiPanel1->resize(width() - Scaled(17), m_ui->XiPanel1->height());
    // The lists follow the list panel's width before their columns are worked out.
    fAnchors->Apply(m_ui->XiPanel2);
    fAnchors->Apply(m_ui->XiPanel1);
    for (QTableView *list : {m_ui->LVRac, m_ui->LVItog}) {
        // The portions' column gives up at most what the window lacks.
        list->setColumnWidth(2, list->columnWidth(2) - std::clamp(lack, 0, Scaled(60)));
        int others = 0;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            if (c != 1)
                others += list->columnWidth(c);
        list->setColumnWidth(1, list->width() - Scaled(140) - others);
    }
    FitButtons();
}

void TRacionPanel::FitButtons()
{
    const QList<QPushButton *> row = {m_ui->ButSaveKak, m_ui->ButSave,  m_ui->ButLoad,
                                      m_ui->ButClear,   m_ui->ButSlozn, m_ui->ButExcel,
                                      m_ui->ButHTML};
    const int margin = row.first()->x();
    const int gap = row[1]->x() - row[0]->geometry().right() - 1;
    int widths = 0, spare = 0;
    for (const QPushButton *b : row) {
        widths += b->width();
        spare += std::max(0, b->width() - b->sizeHint().width());
    }
    const int room = m_ui->XiPanel1->width() - 2 * margin - gap * int(row.size() - 1);
    const int lack = widths - room;
    if (lack <= 0)
        return;
    if (lack <= spare) {
        // Each button gives up its share of the lack out of the room its caption leaves.
        int x = margin, given = 0, spareSeen = 0;
        for (QPushButton *b : row) {
            spareSeen += std::max(0, b->width() - b->sizeHint().width());
            const int upToHere = int(qint64(lack) * spareSeen / spare);
            b->setGeometry(x, b->y(), b->width() - (upToHere - given), b->height());
            given = upToHere;
            x += b->width() + gap;
        }
        return;
    }
    // Otherwise in two rows, the buttons at their widths, each row as it comes.
    const int height = row.first()->height();
    const int top = (m_ui->XiPanel1->height() - 2 * height - gap) / 2;
    const int right = m_ui->XiPanel1->width() - margin;
    int x = margin, y = top;
    for (QPushButton *b : row) {
        if (x + b->width() > right && x > margin) {
            x = margin;
            y += height + gap;
        }
        b->move(x, y);
        x += b->width() + gap;
    }
}

void TRacionPanel::SetCheckBoxes(bool subtotals, bool bzu, bool percent)
{
    const auto setBox = [this](QCheckBox *box, bool checked, void (TRacionPanel::*click)()) {
        if (box->isChecked() != checked) {
            box->setChecked(checked);
            (this->*click)();
        }
    };
    setBox(m_ui->CB1, subtotals, &TRacionPanel::CB1Click);
    setBox(m_ui->CB2, bzu, &TRacionPanel::CB2Click);
    setBox(m_ui->CBProc, percent, &TRacionPanel::CBProcClick);
    m_ui->EProc->setText(m_ui->CBProc->isChecked() ? QStringLiteral("%") : QStringLiteral("г."));
}

bool TRacionPanel::SubtotalsShown() const
{
    return m_ui->CB1->isChecked();
}

bool TRacionPanel::BzuShown() const
{
    return m_ui->CB2->isChecked();
}

bool TRacionPanel::PercentShown() const
{
    return m_ui->CBProc->isChecked();
}

QStringList TRacionPanel::DayTotalsInGrams() const
{
    // Row 0 shows grams unless it shows shares; row 1 always holds grams.
    return m_ui->CBProc->isChecked() ? fTotals->GramsRow() : fTotals->DayRow();
}

QList<TRacShownRow> TRacionPanel::ListRows() const
{
    QList<TRacShownRow> rows;
    rows.reserve(fRows->rowCount());
    for (int r = 0; r < fRows->rowCount(); ++r)
        rows.append({fRows->Kind(r), fRows->RowTexts(r)});
    return rows;
}

QList<QStringList> TRacionPanel::TotalRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < fTotals->rowCount(); ++r)
        rows << fTotals->RowTexts(r);
    return rows;
}

void TRacionPanel::APaintLVRAcExecute()
{
    fRows->Show(fRation.Items(), m_ui->CB1->isChecked());
    m_ui->LVRac->scrollToTop();
    ShowTotals();
}

void TRacionPanel::ShowTotals()
{
    fTotals->Show(fRation.Items());
    fTotals->SetPercent(m_ui->CBProc->isChecked());
    // Only the day-total row shows; the grams row under it stays out of sight.
    if (fTotals->rowCount() == 2)
        m_ui->LVItog->setRowHidden(1, true);
}

void TRacionPanel::CB1Click()
{
    APaintLVRAcExecute();
}

void TRacionPanel::CB2Click()
{
    const bool on = m_ui->CB2->isChecked();
    for (QTableView *list : {m_ui->LVRac, m_ui->LVItog})
        for (int c = 5; c <= 7; ++c)
            list->setColumnWidth(c, on ? Scaled(50) : 0);
    m_ui->CBProc->setVisible(on);
    m_ui->EProc->setVisible(on);
}

void TRacionPanel::CBProcClick()
{
    const bool percent = m_ui->CBProc->isChecked();
    m_ui->EProc->setText(percent ? QStringLiteral("%") : QStringLiteral("г."));
    fTotals->SetPercent(percent);
}

void TRacionPanel::LVRacDblClick()
{
    const int sel = ListView::Current(m_ui->LVRac);
    const int index = fRows->EntryAt(sel);
    if (index < 0 || index >= fRation.Count())
        return;
    if (fRation.Items().at(index).id_prod == 0 || fRows->MeasureGone(sel))
        return;
    emit EntryChosen(index);
}

void TRacionPanel::LVRacKeyDown(QKeyEvent *event)
{
    // Enter opens the row for editing as a double click does.
    if (IsEnter(event)) {
        LVRacDblClick();
        return;
    }
    if (event->key() != Qt::Key_Delete)
        return;
    const int index = fRows->EntryAt(ListView::Current(m_ui->LVRac));
    if (index < 0 || index >= fRation.Count())
        return;
    fRation.Delete(index);
}

void TRacionPanel::ButClearClick()
{
    if (!fRation.IsEmpty() && fDialog->Ask(QStringLiteral("Очистить текущий рацион?"), window()))
        fRation.Clear();
    ADeleteRacExecute();
}

void TRacionPanel::ANoEnableExecute()
{
    for (QWidget *b :
         std::initializer_list<QWidget *>{m_ui->ButSaveKak, m_ui->ButSave, m_ui->ButSlozn,
                                          m_ui->ButClear, m_ui->ButExcel, m_ui->ButHTML})
        b->setEnabled(false);
}

void TRacionPanel::AEnableExecute()
{
    for (QWidget *b :
         std::initializer_list<QWidget *>{m_ui->ButSaveKak, m_ui->ButSave, m_ui->ButSlozn,
                                          m_ui->ButClear, m_ui->ButExcel, m_ui->ButHTML})
        b->setEnabled(true);
}

void TRacionPanel::ADeleteRacExecute()
{
    LetGoOfSavedRacion(fRation);
}

void TRacionPanel::SetNormaText(const QString &text)
{
    m_ui->LabNorma->setText(text);
}
