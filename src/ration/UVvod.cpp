/*
 * A dialog that puts a product into the shared TRation or changes one of its entries. OpenForAdd
 * or OpenForEdit fills the fields, sets the mode and runs exec. On show, FormShow sets the
 * defaults for a new entry but leaves an edit's fields as they were set. ButDaClick reads the
 * fields and builds a gram or portion entry, then adds it or replaces the entry at EditIndex. For
 * an edit, fOpened holds the inputs as they were opened, so an unchanged confirm leaves the entry
 * alone.
 */
#include "UVvod.h"
#include "ui_UVvod.h"

#include "Errors.h"
#include "Guard.h"
#include "KeyPress.h"
#include "Numbers.h"
#include "RacionData.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QDateTime>
#include <QKeyEvent>

TfVvod *fVvod = nullptr;

const QString VvodAddCaption = QStringLiteral("Занести продукт в рацион");
const QString VvodEditCaption = QStringLiteral("Изменение продукта в рационе");

TfVvod::TfVvod(TRation &ration, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfVvod>()), fRation(ration)
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    // After setupUi the window has its designed size; fixing it at that size stops resizing.
    setFixedSize(size());
    ConnectGuarded(m_ui->RGGramm, &QRadioButton::clicked, this, &TfVvod::RGClick);
    ConnectGuarded(m_ui->RGPorc, &QRadioButton::clicked, this, &TfVvod::RGClick);
    ConnectGuarded(m_ui->UD, &TUpDown::Click, this, &TfVvod::UDClick);
    ConnectGuarded(m_ui->ButNow, &QPushButton::clicked, this, &TfVvod::ButNowClick);
    ConnectGuarded(m_ui->ButDa, &QPushButton::clicked, this, &TfVvod::ButDaClick);
    ConnectGuarded(m_ui->ButNo, &QPushButton::clicked, this, &QDialog::reject);
    // Key presses on the time, grams and count fields are routed through eventFilter below.
    m_ui->DTP->installEventFilter(this);
    m_ui->EdGramm->installEventFilter(this);
    m_ui->EDMera->installEventFilter(this);
    // Grams take whole numbers only and the portion count takes decimals, matching StrToInt and
    // StrToFloat in ButDaClick.
    FilterInsertedText(m_ui->EdGramm, TNumberField::Whole);
    FilterInsertedText(m_ui->EDMera, TNumberField::Decimal);
}

TfVvod::~TfVvod() = default;

void TfVvod::FormCreate()
{
    m_ui->DTP->setDateTime(QDateTime::currentDateTime());
}

void TfVvod::OpenForAdd(int idProd, const QString &name)
{
    // Kept for FormShow, which fills the measures, and for ButDaClick, which builds the entry; an
    // edit never reads it.
    fIdProd = idProd;
    m_ui->EdNaim->setText(name);
    SetMode(TMode::Add);
    // Blocks until the dialog is accepted or rejected.
    exec();
}

void TfVvod::OpenForEdit(int index)
{
    // An index outside the ration shows nothing.
    if (index < 0 || index >= fRation.Count())
        return;
    const TRacionItem x = fRation.Items().at(index);
    // Set before exec; FormShow returns early in edit mode, so this time survives the showing.
    m_ui->DTP->setTime(VremyTime(x.vremy));
    const std::optional<QString> name = ProductName(x.id_prod);
    if (!name)
        return;
    m_ui->EdNaim->setText(*name);
    // FillMera proposes a measure; a portion entry overrides it just below.
    FillMera(x.id_prod);
    if (x.id_porc != 0) {
        // The entry's own measure, not the proposal for a new entry: "Да" without a change
        // must give the same entry back.
        const int own = m_ui->CBMera->findData(x.id_porc);
        if (own < 0)
            return;
        m_ui->CBMera->setCurrentIndex(own);
    }
    // A gram entry gets the same layout as RGClick gives grams: the count stays at 1 and the
    // measure controls are disabled.
    if (x.id_porc == 0) {
        m_ui->EdGramm->setText(IntToStr(x.g));
        m_ui->EdGramm->setEnabled(true);
        m_ui->EDMera->setText(QStringLiteral("1"));
        m_ui->EDMera->setEnabled(false);
        m_ui->UD->setEnabled(false);
        m_ui->RGGramm->setChecked(true);
        m_ui->CBMera->setEnabled(false);
    } else {
        m_ui->EdGramm->setText(QStringLiteral("0"));
        m_ui->EdGramm->setEnabled(false);
        m_ui->RGPorc->setChecked(true);
        m_ui->CBMera->setEnabled(true);
        m_ui->EDMera->setEnabled(true);
        m_ui->UD->setEnabled(true);
        m_ui->EDMera->setText(FloatToStr(x.kol_porc));
    }
    SetMode(TMode::Edit);
    EditIndex = index;
    // Taken after every field is set, so an equal Inputs() in ButDaClick means the user changed
    // nothing.
    fOpened = Inputs();
    exec();
}

void TfVvod::FormShow()
{
    m_ui->DTP->setFocus();
    if (fMode == TMode::Edit)
        return;
    FillMera(fIdProd);
    m_ui->EdGramm->setText(QStringLiteral("0"));
    m_ui->EdGramm->setEnabled(true);
    m_ui->RGGramm->setChecked(true);
    m_ui->CBMera->setEnabled(false);
    m_ui->EDMera->setText(QStringLiteral("1"));
    m_ui->EDMera->setEnabled(false);
    m_ui->UD->setEnabled(false);
    // A new entry starts at the last entry's time, or at the present time when the ration is
    // empty.
    if (!fRation.IsEmpty())
        m_ui->DTP->setTime(VremyTime(fRation.Items().last().vremy));
    else
        m_ui->DTP->setDateTime(QDateTime::currentDateTime());
}

void TfVvod::FillMera(int idProd)
{
    m_ui->CBMera->clear();
    // Each item carries the measure id as its data, which ButDaClick reads with currentData and
    // OpenForEdit finds with findData.
    for (const TMeraChoice &m : MeraChoices(idProd))
        m_ui->CBMera->addItem(m.name, m.id);
    // A product made here has "100г" first; the proposal skips it when there is a choice.
    if (m_ui->CBMera->count() >= 2)
        m_ui->CBMera->setCurrentIndex(1);
    else if (m_ui->CBMera->count() == 1)
        m_ui->CBMera->setCurrentIndex(0);
}

void TfVvod::RGClick()
{
    // Grams mode enables only the grams field; portion mode enables the measure, the count and the
    // arrows.
    const bool grams = m_ui->RGGramm->isChecked();
    m_ui->EdGramm->setEnabled(grams);
    m_ui->CBMera->setEnabled(!grams);
    m_ui->EDMera->setEnabled(!grams);
    m_ui->UD->setEnabled(!grams);
}

void TfVvod::UDClick(bool up)
{
    const QString text = m_ui->EDMera->text();
    if (up) {
        // An empty count goes to "0" on the first up click; otherwise it rises by one, e.g. "2.5"
        // → "3.5".
        m_ui->EDMera->setText(text.isEmpty() ? QStringLiteral("0")
                                             : FloatToStr(StrToFloat(text) + 1));
        return;
    }
    // The arrows never take the count down to a tenth or below.
    const double value = StrToFloat(text) - 1;
    // "2.5" down gives "1.5", but "1" or "1.05" down gives 0 or 0.05, and the text stays as it
    // was.
    if (value > 0.1)
        m_ui->EDMera->setText(FloatToStr(value));
}

void TfVvod::ButNowClick()
{
    m_ui->DTP->setDateTime(QDateTime::currentDateTime());
}

void TfVvod::ButDaClick()
{
    // Everything is read and checked before the ration is touched, so that a stop or an
    // error leaves it exactly as it was.
    const bool edit = fMode == TMode::Edit;
    // In edit mode the entry's own product is used, not fIdProd.
    qint32 idProd = fIdProd;
    if (edit) {
        if (EditIndex < 0 || EditIndex >= fRation.Count())
            throw ERangeError();
        idProd = fRation.Items().at(EditIndex).id_prod;
        // Nothing changed in the dialog: the entry stays exactly as it is, also where working
        // it out anew would round differently (merged entries) or move it within its meal.
        if (Inputs() == fOpened) {
            accept();
            return;
        }
    }
    // Nutrient values are looked up again on confirm; a product gone from the list gives a message
    // and leaves the dialog open.
    const std::optional<TNutrients> prod = ProductValues(idProd);
    if (!prod) {
        FMessage->ShowMessage(QStringLiteral("Продукт удален из справочника"), this);
        return;
    }
    const double vremy = VremyOf(m_ui->DTP->time());

    TRacionItem entry;
    if (m_ui->RGGramm->isChecked()) {
        entry = GrammEntry(vremy, idProd, StrToInt(m_ui->EdGramm->text()), *prod);
    } else {
        const QString countText = m_ui->EDMera->text();
        if (countText.isEmpty()) {
            FMessage->ShowMessage(QStringLiteral("Введите количество порций"), this);
            return;
        }
        const double count = StrToFloat(countText);
        // A zero count is refused and focus returns to the count field.
        if (count == 0) {
            m_ui->EDMera->setFocus();
            FMessage->ShowMessage(QStringLiteral("Введите количество порций"), this);
            return;
        }
        // An index of -1 means the product has no measures, so the combo is empty.
        if (m_ui->CBMera->currentIndex() < 0) {
            FMessage->ShowMessage(
                QStringLiteral("У продукта нет мер, занесите его в рацион в граммах"), this);
            return;
        }
        const qint32 idMif = m_ui->CBMera->currentData().toInt();
        const TMeraValues mera = MeraValues(idMif);
        // The portion entry is worked out from the count, the measure's grams and kcal, and the
        // product's values.
        entry = PorcEntry(vremy, idProd, count, idMif, mera.grams, mera.kkal, *prod);
    }

    // The change repaints the ration list from inside, and that repaint may fail after the
    // ration has taken the entry: the dialog closes all the same, or a second "Да" would add
    // the entry again. An entry the ration refuses leaves it open.
    const TArraySave before = fRation.Items();
    try {
        if (edit)
            fRation.Replace(EditIndex, entry);
        else
            fRation.Add(entry);
    } catch (...) {
        // A changed list means the ration took the entry before the failure.
        if (fRation.Items() != before)
            accept();
        throw;
    }
    accept();
}

void TfVvod::SetMode(TMode mode)
{
    fMode = mode;
    setWindowTitle(mode == TMode::Add ? VvodAddCaption : VvodEditCaption);
}

TfVvod::TInputs TfVvod::Inputs() const
{
    // The time is compared as "HH:mm", so seconds do not count: an entry opened at 08:30 is still
    // unchanged when the picker reads 08:30:40.
    return {m_ui->DTP->time().toString(QStringLiteral("HH:mm")), m_ui->RGGramm->isChecked(),
            m_ui->EdGramm->text(), m_ui->CBMera->currentData(), m_ui->EDMera->text()};
}

void TfVvod::DTPKeyDown(QKeyEvent *event)
{
    if (!IsEnter(event))
        return;
    // Enter on the time moves on to whichever amount field is enabled: grams in grams mode,
    // otherwise the count.
    QLineEdit *next = m_ui->EdGramm->isEnabled() ? m_ui->EdGramm : m_ui->EDMera;
    next->selectAll();
    next->setFocus();
}

void TfVvod::EdGrammKeyDown(QKeyEvent *event)
{
    // Enter in the grams field confirms the dialog at once; the same key then also goes through
    // the grams key filter.
    if (IsEnter(event))
        ButDaClick();
}

bool TfVvod::EdGrammKeyPress(QKeyEvent *event)
{
    return FilterWholeKey(event);
}

bool TfVvod::EDMeraKeyPress(QKeyEvent *event)
{
    return FilterDecimalKey(m_ui->EDMera, event);
}

void TfVvod::showEvent(QShowEvent *event)
{
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
    // FormShow runs after the base showEvent, so its focus and default values come last.
    Guard([this] { FormShow(); });
}

bool TfVvod::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        // Only key presses are handled here; every other event goes to the base filter.
        if (event->type() != QEvent::KeyPress)
            return QDialog::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_ui->DTP) {
            DTPKeyDown(key);
            // Enter has done its work; it must not reach the dialog's buttons.
            return IsEnter(key);
        }
        if (watched == m_ui->EdGramm) {
            EdGrammKeyDown(key);
            // The filter's result decides whether the key is swallowed, after any Enter has
            // already confirmed.
            return EdGrammKeyPress(key);
        }
        if (watched == m_ui->EDMera)
            return EDMeraKeyPress(key);
        return QDialog::eventFilter(watched, event);
    });
}
