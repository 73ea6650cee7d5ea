#include "UDnevnik.h"
#include "ui_UDnevnik.h"

#include "DenModel.h"
#include "DnevnikHost.h"
#include "FieldNote.h"
#include "KeyPress.h"
#include "ListView.h"
#include "Look.h"
#include "Numbers.h"
#include "Paths.h"
#include "Settings.h"
#include "UDialog.h"
#include "UMessage.h"
#include "UNorma.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QProgressBar>
#include <QScreen>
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
      fModel(new TDenModel(this))
{
    m_ui->setupUi(this);
    MakeNotice(m_ui->LabTolkoChtenie);

    QCalendarWidget *calendar = m_ui->CalDnevnik;
    calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // Weekends keep the palette's text colour: the calendar's own red is hard to read on a
    // dark background.
    calendar->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    calendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());

    QTableView *list = m_ui->LVDen;
    ListView::Setup(list, fModel, {}, true);
    list->setItemDelegate(new TDenDelegate(fModel, list));
    KeepSelectionColours(list);
    QHeaderView *header = list->horizontalHeader();
    const QFontMetrics metrics = list->fontMetrics();
    const int pad = 3 * metrics.averageCharWidth();
    const QStringList widest = {QStringLiteral("00:00"),
                                QString(),
                                QString(),
                                QStringLiteral("Граммы"),
                                QStringLiteral("0000,0"),
                                QStringLiteral("000,0"),
                                QStringLiteral("000,0"),
                                QStringLiteral("000,0")};
    for (int c = 0; c < widest.size(); ++c)
        if (!widest[c].isEmpty())
            list->setColumnWidth(c, metrics.horizontalAdvance(widest[c]) + pad);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    connect(calendar, &QCalendarWidget::selectionChanged, this,
            &TfDnevnik::CalDnevnikSelectionChanged);
    connect(calendar, &QCalendarWidget::currentPageChanged, this,
            &TfDnevnik::CalDnevnikPageChanged);
    connect(m_ui->ButZapisat, &QPushButton::clicked, this, &TfDnevnik::ButZapisatClick);
    connect(m_ui->ButZagruzit, &QPushButton::clicked, this, &TfDnevnik::ButZagruzitClick);
    connect(m_ui->ButDobavit, &QPushButton::clicked, this, &TfDnevnik::ButDobavitClick);
    connect(m_ui->ButUdalit, &QPushButton::clicked, this, &TfDnevnik::ButUdalitClick);
    connect(m_ui->ButNorma, &QPushButton::clicked, this, &TfDnevnik::ButNormaClick);
    connect(m_ui->ButZakryt, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->EdVes, &QLineEdit::editingFinished, this, &TfDnevnik::EdVesExit);
    connect(m_ui->EdZametka, &QLineEdit::editingFinished, this, &TfDnevnik::EdZametkaExit);
    connect(&fRation, &TRation::Changed, this, &TfDnevnik::EnableButtons);
    connect(fNormaDialog, &TfNorma::NormaChanged, this, &TfDnevnik::NormaStored);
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
    // Enter stores the weight as leaving the field does.
    if (watched == m_ui->EdVes && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        return !IsEnter(key) && FilterDecimalKey(m_ui->EdVes, key);
    }
    return QWidget::eventFilter(watched, event);
}

void TfDnevnik::Open()
{
    fReadOnly = DiaryAccess() == TDiaryAccess::ReadOnly;
    const QString readOnly = fReadOnly ? DiaryReadOnlyText() : QString();
    m_ui->LabTolkoChtenie->setText(readOnly);
    m_ui->LabTolkoChtenie->setVisible(fReadOnly);
    m_ui->EdVes->setReadOnly(fReadOnly);
    m_ui->EdZametka->setReadOnly(fReadOnly);
    fNorma = ReadNorma();
    if (!fPlaced) {
        fPlaced = true;
        const QByteArray geometry =
            QByteArray::fromBase64(ReadIni(IniFile(), Section, GeometryKey, QString()).toLatin1());
        if (geometry.isEmpty() || !restoreGeometry(geometry)) {
            // Room for a day's list the first time, as far as the screen allows.
            ensurePolished();
            layout()->activate();
            const QSize room = screen()->availableGeometry().size() - QSize(40, 80);
            resize(sizeHint().expandedTo(QSize(960, 600)).boundedTo(room));
            if (parentWidget())
                CenterOver(this, OuterRect(parentWidget()));
        }
    }
    MarkDays();
    PaintDay();
    show();
    raise();
    activateWindow();
    // The keys work from the first press: on the calendar the first time.
    if (!focusWidget())
        m_ui->CalDnevnik->setFocus();
}

void TfDnevnik::ShowDay(const QDate &date)
{
    m_ui->CalDnevnik->setSelectedDate(date);
}

void TfDnevnik::closeEvent(QCloseEvent *event)
{
    KeepGeometry();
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
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const QDate &day : RecordedDays(first.addDays(-14), first.addDays(45)))
        calendar->setDateTextFormat(day, bold);
    // Today on light amber with dark text, a pair that reads in any palette.
    const QDate today = QDate::currentDate();
    QTextCharFormat mark = calendar->dateTextFormat(today);
    mark.setBackground(QColor(0xff, 0xe0, 0x82));
    mark.setForeground(QColor(Qt::black));
    mark.setFontUnderline(true);
    calendar->setDateTextFormat(today, mark);
}

void TfDnevnik::PaintDay()
{
    const QDate date = m_ui->CalDnevnik->selectedDate();
    fDen = ReadDen(date);
    fModel->Show(fDen.entries);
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
        // Above the norm the bar turns red, its text white on it.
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
    MarkDays();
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
    MarkDays();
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
    emit NormaChanged();
}
