#include "UDnevnik.h"
#include "ui_UDnevnik.h"

#include "DenModel.h"
#include "DiaryPrint.h"
#include "DnevnikHost.h"
#include "FieldNote.h"
#include "Guard.h"
#include "KeyPress.h"
#include "ListView.h"
#include "Look.h"
#include "Numbers.h"
#include "Paths.h"
#include "Settings.h"
#include "UDialog.h"
#include "UGrafiki.h"
#include "UMessage.h"
#include "UNorma.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextCharFormat>

TfDnevnik *fDnevnik = nullptr;

namespace {

const QString Section = QStringLiteral("Dnevnik");
const QString GeometryKey = QStringLiteral("Geometry");

QString IniFile()
{
    return AppDir() + QStringLiteral("setting.ini");
}

// A meal's subtotal row stands out in bold on the palette's alternate background, which
// keeps its text readable in a light and in a dark palette.
class TDenDelegate : public QStyledItemDelegate {
public:
    TDenDelegate(const TDenModel *model, QObject *parent)
        : QStyledItemDelegate(parent), fModel(model)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (fModel->EntryAt(index.row()) >= 0)
            return;
        option->font.setBold(true);
        option->backgroundBrush = option->palette.brush(QPalette::AlternateBase);
    }

private:
    const TDenModel *fModel;
};

} // namespace

TfDnevnik::TfDnevnik(TRation &ration, IDnevnikHost &host, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::TfDnevnik>()), fRation(ration),
      fHost(host), fAsk(new TfDialog(this)), fNormaDialog(new TfNorma(this)),
      fModel(new TDenModel(this)), fGrafiki(new TGrafikiPanel)
{
    m_ui->setupUi(this);
    m_ui->TabDnevnik->addTab(fGrafiki, QStringLiteral("Гра&фики"));
    MakeNotice(m_ui->LabTolkoChtenie);

    QCalendarWidget *calendar = m_ui->CalDnevnik;
    calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // Weekends keep the palette's text colour: the calendar's own red is hard to read on a
    // dark background.
    calendar->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    calendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    // Another month's name resizes the calendar's buttons; a calendar of a fixed size keeps that
    // from laying the whole window out anew and repainting it.
    calendar->setFixedSize(calendar->sizeHint());

    QTableView *list = m_ui->LVDen;
    ListView::Setup(list, fModel, {}, true);
    list->setItemDelegate(new TDenDelegate(fModel, list));
    KeepSelectionColours(list);
    // The product's name takes what the other columns leave (FitColumns).
    list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // A scroll bar that came and went with the day's length would lay the list out again and
    // again for every day shown.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The day's heading and totals are as large as their largest texts from the start: a label
    // of a fixed size takes another day's text without laying the window out anew, which
    // would repaint all of it.
    QLabel *heading = m_ui->LabDen;
    int widest = 0;
    for (int d = 0; d < 7; ++d) {
        const QDate day = QDate(2026, 12, 7).addDays(d);
        widest = qMax(widest, heading->fontMetrics().horizontalAdvance(
                                  DenTitle(day, day) + QStringLiteral(" — записи нет")));
    }
    heading->setFixedSize(widest + 2 * heading->margin(), heading->sizeHint().height());
    const QFontMetrics digits = m_ui->GBItog->fontMetrics();
    const int number = digits.horizontalAdvance(WholeGrouped(99999) + QStringLiteral(",0"));
    const int left = digits.horizontalAdvance(QStringLiteral("больше на ")) + number;
    for (QLabel *label :
         {m_ui->LabKkalSyedeno, m_ui->LabBelSyedeno, m_ui->LabZirSyedeno, m_ui->LabUglSyedeno,
          m_ui->LabKkalNorma, m_ui->LabBelNorma, m_ui->LabZirNorma, m_ui->LabUglNorma})
        label->setFixedSize(number, label->sizeHint().height());
    for (QLabel *label :
         {m_ui->LabKkalOstalos, m_ui->LabBelOstalos, m_ui->LabZirOstalos, m_ui->LabUglOstalos})
        label->setFixedSize(left, label->sizeHint().height());

    ConnectGuarded(calendar, &QCalendarWidget::selectionChanged, this,
                   &TfDnevnik::CalDnevnikSelectionChanged);
    ConnectGuarded(calendar, &QCalendarWidget::currentPageChanged, this,
                   &TfDnevnik::CalDnevnikPageChanged);
    ConnectGuarded(m_ui->ButZapisat, &QPushButton::clicked, this, &TfDnevnik::ButZapisatClick);
    ConnectGuarded(m_ui->ButZagruzit, &QPushButton::clicked, this, &TfDnevnik::ButZagruzitClick);
    ConnectGuarded(m_ui->ButDobavit, &QPushButton::clicked, this, &TfDnevnik::ButDobavitClick);
    ConnectGuarded(m_ui->ButUdalit, &QPushButton::clicked, this, &TfDnevnik::ButUdalitClick);
    ConnectGuarded(m_ui->ButNorma, &QPushButton::clicked, this, &TfDnevnik::ButNormaClick);
    ConnectGuarded(m_ui->ButRezerv, &QPushButton::clicked, this, &TfDnevnik::BackupClicked);
    ConnectGuarded(m_ui->ButVosstanovit, &QPushButton::clicked, this, &TfDnevnik::RestoreClicked);
    ConnectGuarded(m_ui->ButCsv, &QPushButton::clicked, this, &TfDnevnik::ButCsvClick);
    ConnectGuarded(m_ui->ButPdf, &QPushButton::clicked, this, &TfDnevnik::ButPdfClick);
    ConnectGuarded(m_ui->ButPechat, &QPushButton::clicked, this, &TfDnevnik::ButPechatClick);
    ConnectGuarded(m_ui->ButZakryt, &QPushButton::clicked, this, &QWidget::close);
    ConnectGuarded(m_ui->EdVes, &QLineEdit::editingFinished, this, &TfDnevnik::EdVesExit);
    ConnectGuarded(m_ui->EdZametka, &QLineEdit::editingFinished, this, &TfDnevnik::EdZametkaExit);
    ConnectGuarded(&fRation, &TRation::Changed, this, &TfDnevnik::EnableButtons);
    ConnectGuarded(fNormaDialog, &TfNorma::NormaChanged, this, &TfDnevnik::NormaStored);
    ConnectGuarded(fGrafiki, &TGrafikiPanel::DayChosen, this, &TfDnevnik::GrafikDayChosen);
    m_ui->EdVes->installEventFilter(this);
    FilterInsertedText(m_ui->EdVes, TNumberField::Decimal);
}

TfDnevnik::~TfDnevnik()
{
    // The program may end with the window open.
    if (isVisible())
        KeepGeometry();
    // Going, the window takes the focus from its fields; what they hold was stored when the
    // window was closed, and nothing of this window is left to store it now.
    for (QLineEdit *field : {m_ui->EdVes, m_ui->EdZametka})
        disconnect(field, nullptr, this, nullptr);
}

bool TfDnevnik::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        // Enter stores the weight as leaving the field does.
        if (watched == m_ui->EdVes && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            return !IsEnter(key) && FilterDecimalKey(m_ui->EdVes, key);
        }
        return QWidget::eventFilter(watched, event);
    });
}

void TfDnevnik::Open()
{
    ShowDatabase();
    if (!fPlaced) {
        fPlaced = true;
        const QByteArray geometry =
            QByteArray::fromBase64(ReadIni(IniFile(), Section, GeometryKey, QString()).toLatin1());
        if (geometry.isEmpty() || !restoreGeometry(geometry))
            PlaceFirstTime();
    }
    show();
    raise();
    activateWindow();
    // The keys work from the first press: on the calendar the first time.
    if (!focusWidget())
        m_ui->CalDnevnik->setFocus();
}

void TfDnevnik::ShowDatabase()
{
    fReadOnly = DiaryAccess() == TDiaryAccess::ReadOnly;
    const QString readOnly = fReadOnly ? DiaryReadOnlyText() : QString();
    m_ui->LabTolkoChtenie->setText(readOnly);
    m_ui->LabTolkoChtenie->setVisible(fReadOnly);
    m_ui->EdVes->setReadOnly(fReadOnly);
    m_ui->EdZametka->setReadOnly(fReadOnly);
    fNorma = ReadNorma();
    MarkDays();
    PaintDay();
    fGrafiki->DataChanged();
}

void TfDnevnik::DatabaseReplaced()
{
    if (isVisible())
        ShowDatabase();
}

void TfDnevnik::PlaceFirstTime()
{
    // Room for a day's list, more with a bigger font, as far as the screen allows; the size is
    // worked out with the day's texts in place, which the layout's minimum depends on.
    ensurePolished();
    layout()->activate();
    const double scale = logicalDpiX() / 96.0;
    const QSize wanted(int(960 * scale), int(600 * scale));
    const QSize room = screen()->availableGeometry().size() - QSize(40, 80);
    resize(sizeHint().expandedTo(wanted).boundedTo(room).expandedTo(minimumSizeHint()));
    if (parentWidget())
        CenterOver(this, OuterRect(parentWidget()));
}

void TfDnevnik::ShowDay(const QDate &date)
{
    m_ui->CalDnevnik->setSelectedDate(date);
}

void TfDnevnik::closeEvent(QCloseEvent *event)
{
    // The main window closes the diary as the program ends, shown or not.
    Guard([this] {
        if (isVisible())
            KeepGeometry();
    });
    QWidget::closeEvent(event);
}

void TfDnevnik::KeepGeometry()
{
    WriteIni(IniFile(), Section, GeometryKey, QString::fromLatin1(saveGeometry().toBase64()));
}

void TfDnevnik::CalDnevnikSelectionChanged()
{
    if (m_ui->CalDnevnik->selectedDate() != fDen.date)
        PaintDay();
}

void TfDnevnik::CalDnevnikPageChanged()
{
    MarkDays();
}

void TfDnevnik::MarkDays()
{
    QCalendarWidget *calendar = m_ui->CalDnevnik;
    // The page shows six weeks: days of the months either side are marked as well.
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    const QList<QDate> recorded = RecordedDays(first.addDays(-14), first.addDays(45));
    for (const QDate &day : recorded)
        MarkDay(day, true);
    const QDate today = QDate::currentDate();
    MarkDay(today, recorded.contains(today));
}

void TfDnevnik::MarkDay(const QDate &day, bool recorded)
{
    QTextCharFormat format;
    if (recorded)
        format.setFontWeight(QFont::Bold);
    // Today on light amber with dark text, a pair that reads in any palette.
    if (day == QDate::currentDate()) {
        format.setBackground(QColor(0xff, 0xe0, 0x82));
        format.setForeground(QColor(Qt::black));
        format.setFontUnderline(true);
    }
    m_ui->CalDnevnik->SetDayFormat(day, format);
}

void TfDnevnik::PaintDay()
{
    const QDate date = m_ui->CalDnevnik->selectedDate();
    fDen = ReadDen(date);
    fModel->Show(fDen.entries);
    FitColumns();
    // Laid out now rather than after the first painting, which would paint the list twice.
    m_ui->LVDen->doItemsLayout();
    QString title = DenTitle(date, QDate::currentDate());
    if (fDen.entries.isEmpty())
        title += QStringLiteral(" — записи нет");
    m_ui->LabDen->setText(title);
    m_ui->EdVes->setText(fDen.ves ? FloatToStrOne(*fDen.ves) : QString());
    SetFieldNote(m_ui->LabVesOshibka, m_ui->EdVes, QString());
    m_ui->EdZametka->setText(fDen.zametka);
    ShowTotals();
    EnableButtons();
}

void TfDnevnik::FitColumns()
{
    // Worked out here from the texts rather than by the header measuring every cell through
    // the style: that comes after the list was first painted, and paints it again.
    QTableView *list = m_ui->LVDen;
    // The font is the one the list is painted with only once the window is polished.
    list->ensurePolished();
    if (fCaptionFont != list->font() || fCaptionWidths.isEmpty()) {
        fCaptionFont = list->font();
        fCaptionWidths.clear();
        for (int c = 0; c < fModel->columnCount(); ++c)
            fCaptionWidths.append(list->horizontalHeader()->sectionSizeHint(c));
    }
    const QFontMetrics plain = list->fontMetrics();
    QFont boldFont = list->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    // The style keeps a text's margin on either side twice over (its place in the cell, then
    // the text drawn in that place), and the grid line takes a pixel.
    const int margins = 4 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    QList<int> widths = fCaptionWidths;
    for (int r = 0; r < fModel->rowCount(); ++r) {
        const QFontMetrics &metrics = fModel->EntryAt(r) < 0 ? bold : plain;
        for (int c = 0; c < widths.size(); ++c)
            if (c != 1)
                widths[c] = qMax(widths[c],
                                 metrics.horizontalAdvance(fModel->index(r, c).data().toString()) +
                                     margins);
    }
    for (int c = 0; c < widths.size(); ++c)
        if (c != 1)
            list->setColumnWidth(c, widths[c]);
}

void TfDnevnik::ShowTotals()
{
    struct TCells {
        QLabel *eaten, *norm, *left;
        QProgressBar *bar;
    };
    const TCells cells[] = {
        {m_ui->LabKkalSyedeno, m_ui->LabKkalNorma, m_ui->LabKkalOstalos, m_ui->PBKkal},
        {m_ui->LabBelSyedeno, m_ui->LabBelNorma, m_ui->LabBelOstalos, m_ui->PBBel},
        {m_ui->LabZirSyedeno, m_ui->LabZirNorma, m_ui->LabZirOstalos, m_ui->PBZir},
        {m_ui->LabUglSyedeno, m_ui->LabUglNorma, m_ui->LabUglOstalos, m_ui->PBUgl}};
    const QList<TNormaRow> rows = NormaRows(fDen.Items(), fNorma);
    const bool norm = fNorma.IsSet();
    m_ui->LabNorma->setVisible(norm);
    m_ui->LabOstalos->setVisible(norm);
    m_ui->LabNetNormy->setVisible(!norm);
    for (int i = 0; i < 4; ++i) {
        const TCells &c = cells[i];
        const TNormaRow &row = rows.at(i);
        c.eaten->setText(row.eaten);
        c.norm->setText(row.norm);
        c.left->setText(row.left);
        c.norm->setVisible(norm);
        c.left->setVisible(norm);
        c.bar->setVisible(norm);
        c.bar->setValue(qMin(row.percent, 100));
        c.bar->setFormat(IntToStr(row.percent) + QStringLiteral(" %"));
        c.bar->setAccessibleDescription(row.over ? QStringLiteral("больше нормы") : QString());
        // Above the norm the bar turns red, its text white on it; the palette is changed only
        // when that changes, as a new palette repaints the bar's whole surroundings.
        if (c.bar->testAttribute(Qt::WA_SetPalette) == row.over)
            continue;
        QPalette palette;
        if (row.over) {
            palette = c.bar->palette();
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                palette.setColor(group, QPalette::Highlight, QColor(0xb7, 0x1c, 0x1c));
                palette.setColor(group, QPalette::HighlightedText, QColor(Qt::white));
            }
        }
        c.bar->setPalette(palette);
    }
}

void TfDnevnik::EnableButtons()
{
    const bool recorded = !fDen.entries.isEmpty();
    m_ui->ButZapisat->setEnabled(!fReadOnly && !fRation.IsEmpty());
    m_ui->ButZagruzit->setEnabled(recorded);
    m_ui->ButDobavit->setEnabled(recorded);
    m_ui->ButUdalit->setEnabled(!fReadOnly && recorded);
}

void TfDnevnik::ButZapisatClick()
{
    if (fRation.IsEmpty())
        return;
    if (!fDen.entries.isEmpty() &&
        !fAsk->Ask(QStringLiteral("Заменить запись за %1?").arg(DateText(fDen.date)), this))
        return;
    WriteDenRacion(fDen.date, fRation.Items());
    PaintDay();
    MarkDay(fDen.date, true);
}

void TfDnevnik::ButZagruzitClick()
{
    if (fDen.entries.isEmpty() || !fHost.MayReplaceRation(this))
        return;
    // The day becomes the current ration; no saved ration is current then.
    fRation.Load(-1, QString(), fDen.Items());
}

void TfDnevnik::ButDobavitClick()
{
    const int row = ListView::Selected(m_ui->LVDen);
    fRation.AddAll(row >= 0 ? fModel->MealItems(row) : fDen.Items());
}

void TfDnevnik::ButUdalitClick()
{
    if (fDen.entries.isEmpty() ||
        !fAsk->Ask(QStringLiteral("Удалить запись за %1?").arg(DateText(fDen.date)), this))
        return;
    DeleteDenRacion(fDen.date);
    PaintDay();
    MarkDay(fDen.date, false);
}

void TfDnevnik::EdVesExit()
{
    if (fReadOnly || !fDen.date.isValid())
        return;
    std::optional<double> ves;
    const QString text = m_ui->EdVes->text();
    if (!text.trimmed().isEmpty()) {
        const TFieldValue value = ReadVes(text);
        SetFieldNote(m_ui->LabVesOshibka, m_ui->EdVes, value.error);
        if (!value.Ok())
            return;
        ves = RoundOne(value.value);
    }
    SetFieldNote(m_ui->LabVesOshibka, m_ui->EdVes, QString());
    m_ui->EdVes->setText(ves ? FloatToStrOne(*ves) : QString());
    if (ves == fDen.ves)
        return;
    WriteDenVes(fDen.date, ves);
    fDen.ves = ves;
}

void TfDnevnik::EdZametkaExit()
{
    const QString zametka = m_ui->EdZametka->text();
    if (fReadOnly || !fDen.date.isValid() || zametka == fDen.zametka)
        return;
    WriteDenZametka(fDen.date, zametka);
    fDen.zametka = zametka;
}

void TfDnevnik::ButNormaClick()
{
    fNormaDialog->Edit(this, LastVes());
}

void TfDnevnik::NormaStored()
{
    fNorma = ReadNorma();
    ShowTotals();
    fGrafiki->DataChanged();
    emit NormaChanged();
}

void TfDnevnik::GrafikDayChosen(const QDate &date)
{
    m_ui->TabDnevnik->setCurrentWidget(m_ui->TabDen);
    ShowDay(date);
}

// The period is the month the calendar shows at first: the user has just been looking at it.
void TfDnevnik::ButCsvClick()
{
    ExportCsvClick(this, QDate(m_ui->CalDnevnik->yearShown(), m_ui->CalDnevnik->monthShown(), 1));
}

void TfDnevnik::ButPdfClick()
{
    ExportPdfClick(this, QDate(m_ui->CalDnevnik->yearShown(), m_ui->CalDnevnik->monthShown(), 1));
}

void TfDnevnik::ButPechatClick()
{
    PrintClick(this, QDate(m_ui->CalDnevnik->yearShown(), m_ui->CalDnevnik->monthShown(), 1));
}
