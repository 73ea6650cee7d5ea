/*
 * Edits the stored daily norm in a modal dialog: energy, protein, fat and carbohydrate as grams or
 * as shares, and optionally the person's sex, age, height, weight and activity used to compute
 * energy. Edit fills the fields from ReadNorma, and OK reads every field through a reader that
 * returns a value or an error shown next to it, then writes the norm and emits NormaChanged.
 * Switching between grams and shares converts the values shown when they can be read. Reset writes
 * the stored norm back with zero energy.
 */
#include "UNorma.h"
#include "ui_UNorma.h"

#include "FieldNote.h"
#include "Guard.h"
#include "KeyPress.h"
#include "Numbers.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <cmath>

TfNorma::TfNorma(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfNorma>())
{
    // The activity combo's index is the index into Activities() that TPerson::aktivnost keeps, so
    // the items are added in that order.
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    // The dialog grows and shrinks with the notes its fields show.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (const TActivity &a : Activities())
        m_ui->CBAktivnost->addItem(QStringLiteral("%1 (×%2)").arg(a.name, FloatToStr(a.factor)));

    ConnectGuarded(m_ui->RBDoli, &QRadioButton::clicked, this, &TfNorma::RBVidClick);
    ConnectGuarded(m_ui->RBGramm, &QRadioButton::clicked, this, &TfNorma::RBVidClick);
    ConnectGuarded(m_ui->ButRaschet, &QPushButton::clicked, this, &TfNorma::ButRaschetClick);
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfNorma::ButOKClick);
    ConnectGuarded(m_ui->ButSbros, &QPushButton::clicked, this, &TfNorma::ButSbrosClick);
    ConnectGuarded(m_ui->ButOtmena, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit *field :
         {m_ui->EdKkal, m_ui->EdBel, m_ui->EdZir, m_ui->EdUgl, m_ui->EdRost, m_ui->EdVesRaschet}) {
        field->installEventFilter(this);
        // Age takes whole numbers and the other fields decimals, both for typed keys here and for
        // pasted text.
        FilterInsertedText(field, TNumberField::Decimal);
    }
    m_ui->EdVozrast->installEventFilter(this);
    FilterInsertedText(m_ui->EdVozrast, TNumberField::Whole);
}

TfNorma::~TfNorma() = default;

bool TfNorma::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        // Enter is left to the dialog's default button.
        if (event->type() == QEvent::KeyPress && !IsEnter(static_cast<QKeyEvent *>(event))) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (watched == m_ui->EdVozrast)
                return FilterWholeKey(key);
            if (auto *field = qobject_cast<QLineEdit *>(watched))
                return FilterDecimalKey(field, key);
        }
        return QDialog::eventFilter(watched, event);
    });
}

bool TfNorma::Edit(QWidget *over, std::optional<double> lastVes)
{
    Fill(ReadNorma(), lastVes);
    ClearNotes();
    m_ui->LabRaschet->clear();
    m_ui->EdKkal->setFocus();
    // The dialog takes its size before it is centred, so the centring uses the size it will have.
    adjustSize();
    CenterOver(this, OuterRect(over));
    return exec() == QDialog::Accepted;
}

void TfNorma::Fill(const TNorma &norma, std::optional<double> lastVes)
{
    // A norm that is not set shows an empty energy field, while its shares and person are still
    // filled.
    m_ui->EdKkal->setText(norma.IsSet() ? FloatToStr(norma.kkal) : QString());
    // fShownVid records which kind the three values are written in, so RBVidClick knows what to
    // convert from.
    fShownVid = norma.vid;
    (norma.vid == TNormaVid::Doli ? m_ui->RBDoli : m_ui->RBGramm)->setChecked(true);
    m_ui->EdBel->setText(FloatToStr(norma.bel));
    m_ui->EdZir->setText(FloatToStr(norma.zir));
    m_ui->EdUgl->setText(FloatToStr(norma.ugl));
    const QString unit = norma.vid == TNormaVid::Doli ? QStringLiteral("%") : QStringLiteral("г");
    for (QLabel *label : {m_ui->LabBelEd, m_ui->LabZirEd, m_ui->LabUglEd})
        label->setText(unit);
    // Without a person, the defaults of TPerson choose sex and activity, and the number fields
    // stay empty.
    const TPerson person = norma.person.value_or(TPerson());
    m_ui->CBPol->setCurrentIndex(person.pol == TPol::Female ? 1 : 0);
    m_ui->EdVozrast->setText(norma.person ? IntToStr(person.vozrast) : QString());
    m_ui->EdRost->setText(norma.person ? FloatToStr(person.rost) : QString());
    // A weight from the diary, given by the caller, takes the place of the one stored with the
    // norm.
    if (lastVes)
        m_ui->EdVesRaschet->setText(FloatToStrOne(*lastVes));
    else
        m_ui->EdVesRaschet->setText(norma.person ? FloatToStr(person.ves) : QString());
    m_ui->CBAktivnost->setCurrentIndex(person.aktivnost);
}

TNormaVid TfNorma::Vid() const
{
    return m_ui->RBGramm->isChecked() ? TNormaVid::Gramm : TNormaVid::Doli;
}

void TfNorma::ClearNotes()
{
    SetFieldNote(m_ui->LabKkalOshibka, m_ui->EdKkal, QString());
    SetFieldNote(m_ui->LabBzuOshibka, m_ui->EdBel, QString());
    SetFieldNote(m_ui->LabVozrastOshibka, m_ui->EdVozrast, QString());
    SetFieldNote(m_ui->LabRostOshibka, m_ui->EdRost, QString());
    SetFieldNote(m_ui->LabVesRaschetOshibka, m_ui->EdVesRaschet, QString());
}

std::optional<double> TfNorma::Field(QLineEdit *field, QLabel *note,
                                     TFieldValue (*read)(const QString &))
{
    const TFieldValue value = read(field->text());
    SetFieldNote(note, field, value.error);
    if (!value.Ok())
        return std::nullopt;
    return value.value;
}

// The outer optional is empty when a field holds an error; the inner one is empty when the person
// was not needed and all three fields are blank.
std::optional<std::optional<TPerson>> TfNorma::ReadPerson(bool required)
{
    if (!required && m_ui->EdVozrast->text().trimmed().isEmpty() &&
        m_ui->EdRost->text().trimmed().isEmpty() &&
        m_ui->EdVesRaschet->text().trimmed().isEmpty()) {
        SetFieldNote(m_ui->LabVozrastOshibka, m_ui->EdVozrast, QString());
        SetFieldNote(m_ui->LabRostOshibka, m_ui->EdRost, QString());
        SetFieldNote(m_ui->LabVesRaschetOshibka, m_ui->EdVesRaschet, QString());
        return std::optional<TPerson>();
    }
    // Each field is read even when one before it failed, so that every field shows its own note.
    const std::optional<double> vozrast =
        Field(m_ui->EdVozrast, m_ui->LabVozrastOshibka, &ReadVozrast);
    const std::optional<double> rost = Field(m_ui->EdRost, m_ui->LabRostOshibka, &ReadRost);
    const std::optional<double> ves =
        Field(m_ui->EdVesRaschet, m_ui->LabVesRaschetOshibka, &ReadVes);
    if (!vozrast || !rost || !ves)
        return std::nullopt;
    TPerson person;
    person.pol = m_ui->CBPol->currentIndex() == 1 ? TPol::Female : TPol::Male;
    person.vozrast = int(*vozrast);
    person.rost = *rost;
    person.ves = *ves;
    person.aktivnost = m_ui->CBAktivnost->currentIndex();
    return std::optional<TPerson>(person);
}

std::optional<QList<double>> TfNorma::ReadBzu()
{
    const bool doli = Vid() == TNormaVid::Doli;
    const auto read = doli ? &ReadDolya : &ReadGramm;
    const QList<std::pair<QString, QLineEdit *>> fields = {
        {QStringLiteral("Белки"), m_ui->EdBel},
        {QStringLiteral("Жиры"), m_ui->EdZir},
        {QStringLiteral("Углеводы"), m_ui->EdUgl}};
    QList<double> values;
    // The loop stops at the first value that cannot be read, and its note names that nutrient.
    for (const auto &[name, field] : fields) {
        const TFieldValue value = read(field->text());
        if (!value.Ok()) {
            // fBzuField is the field the shared note belongs to, which ButOKClick focuses.
            fBzuField = field;
            SetFieldNote(m_ui->LabBzuOshibka, field, name + QStringLiteral(": ") + value.error);
            return std::nullopt;
        }
        values.append(value.value);
    }
    fBzuField = m_ui->EdBel;
    // Only shares have a rule across all three, checked by DoliError; grams have none.
    const QString sum = doli ? DoliError(values[0], values[1], values[2]) : QString();
    SetFieldNote(m_ui->LabBzuOshibka, m_ui->EdBel, sum);
    if (!sum.isEmpty())
        return std::nullopt;
    return values;
}

void TfNorma::RBVidClick()
{
    const TNormaVid vid = Vid();
    // A click on the button already checked changes nothing.
    if (vid == fShownVid)
        return;
    // The values shown are turned into the other kind when they can be read; what cannot is
    // left for the user to put right.
    fShownVid = vid;
    const bool doli = vid == TNormaVid::Doli;
    // The fields still show the old kind, so they are read with the old kind's reader: going to
    // shares they are read as grams.
    const auto read = doli ? &ReadGramm : &ReadDolya;
    const TFieldValue b = read(m_ui->EdBel->text());
    const TFieldValue z = read(m_ui->EdZir->text());
    const TFieldValue u = read(m_ui->EdUgl->text());
    const TFieldValue kkal = ReadNormaKkal(m_ui->EdKkal->text());
    QList<double> shown;
    if (b.Ok() && z.Ok() && u.Ok()) {
        if (doli) {
            shown = GramsToDoli(b.value, z.value, u.value);
        } else if (kkal.Ok()) {
            TNorma norma;
            norma.kkal = kkal.value;
            norma.bel = b.value;
            norma.zir = z.value;
            norma.ugl = u.value;
            const TNormaGrams g = NormaGrams(norma);
            shown = {RoundOne(g.bel), RoundOne(g.zir), RoundOne(g.ugl)};
        }
    }
    if (shown.size() == 3) {
        m_ui->EdBel->setText(FloatToStr(shown[0]));
        m_ui->EdZir->setText(FloatToStr(shown[1]));
        m_ui->EdUgl->setText(FloatToStr(shown[2]));
    }
    const QString unit = doli ? QStringLiteral("%") : QStringLiteral("г");
    for (QLabel *label : {m_ui->LabBelEd, m_ui->LabZirEd, m_ui->LabUglEd})
        label->setText(unit);
    SetFieldNote(m_ui->LabBzuOshibka, m_ui->EdBel, QString());
}

void TfNorma::ButRaschetClick()
{
    // Computing needs all of age, height and weight, so blank fields get notes here too.
    const std::optional<std::optional<TPerson>> person = ReadPerson(true);
    if (!person) {
        m_ui->LabRaschet->clear();
        return;
    }
    const TPerson &p = **person;
    const double kkal = MifflinKkal(p);
    const double factor = Activities().at(p.aktivnost).factor;
    m_ui->EdKkal->setText(IntToStr(qint64(std::round(kkal))));
    SetFieldNote(m_ui->LabKkalOshibka, m_ui->EdKkal, QString());
    m_ui->LabRaschet->setText(
        QStringLiteral("%1 ккал в покое × %2 = %3 ккал")
            .arg(WholeGrouped(kkal / factor), FloatToStr(factor), WholeGrouped(kkal)));
}

void TfNorma::ButOKClick()
{
    const std::optional<double> kkal = Field(m_ui->EdKkal, m_ui->LabKkalOshibka, &ReadNormaKkal);
    const std::optional<QList<double>> bzu = ReadBzu();
    // A person may be left out entirely; a partly filled one must be complete.
    const std::optional<std::optional<TPerson>> person = ReadPerson(false);
    if (!kkal || !bzu || !person) {
        // The first field that says something gets the focus.
        const QList<std::pair<QLabel *, QWidget *>> notes = {
            {m_ui->LabKkalOshibka, m_ui->EdKkal},
            {m_ui->LabBzuOshibka, fBzuField},
            {m_ui->LabVozrastOshibka, m_ui->EdVozrast},
            {m_ui->LabRostOshibka, m_ui->EdRost},
            {m_ui->LabVesRaschetOshibka, m_ui->EdVesRaschet}};
        for (const auto &[note, field] : notes)
            if (!note->isHidden()) {
                field->setFocus();
                break;
            }
        return;
    }
    TNorma norma;
    norma.kkal = *kkal;
    norma.vid = Vid();
    norma.bel = (*bzu)[0];
    norma.zir = (*bzu)[1];
    norma.ugl = (*bzu)[2];
    norma.person = *person;
    WriteNorma(norma);
    // The dialog is accepted before NormaChanged is emitted, so listeners already see the new norm
    // stored.
    accept();
    emit NormaChanged();
}

void TfNorma::ButSbrosClick()
{
    TNorma norma = ReadNorma();
    // Only the energy is cleared; shares and person stay stored and fill the dialog next time.
    norma.kkal = 0;
    WriteNorma(norma);
    accept();
    emit NormaChanged();
}
