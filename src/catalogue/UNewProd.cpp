/*
 * Product editor dialog that shows a product's name, kcal and Б/Ж/У per 100 g, checks them on OK,
 * and stores them as a new or an edited product. Open copies the product into fOpened and fRecord
 * and runs the dialog modally. showEvent loads fRecord into the fields, and UpdateRecord takes the
 * fields back before any store. The measures button, and a yes to the question after a new product
 * is stored, close this editor and hand the product's key and kcal to fNewMera. The event filter
 * routes Enter and typed keys in each field, and clicks on Label5, through the handlers.
 */
#include "UNewProd.h"
#include "ui_UNewProd.h"

#include "CatalogueData.h"
#include "Guard.h"
#include "KeyPress.h"
#include "NumberInput.h"
#include "Numbers.h"
#include "Paths.h"
#include "Settings.h"
#include "UDialog.h"
#include "UMessage.h"
#include "UNewMera.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QMouseEvent>

TfNewProd *fNewProd = nullptr;

const QString TfNewProd::CaptionNew = QStringLiteral("Добавление нового продукта");
const QString TfNewProd::CaptionEdit = QStringLiteral("Редактирование");

namespace {

// Fixed dialog heights in pixels; ApplyHeight picks one of them according to the Б/Ж/У check box.
const int HeightShort = 170; // the Б/Ж/У panel cut off
const int HeightFull = 210;

QString NumberText(const std::optional<double> &value)
{
    // An unset value shows as an empty field, which NumberValue reads back as unset.
    return value ? FloatToStr(*value) : QString();
}

std::optional<double> NumberValue(const QString &text)
{
    // A blank or all-space field is unset; any other text goes to StrToFloat, whose conversion
    // error ends the calling handler.
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<double>(StrToFloat(text));
}

} // namespace

TfNewProd::TfNewProd(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfNewProd>())
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setFixedSize(width(), HeightFull);
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfNewProd::ButCancelClick);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &TfNewProd::XiButton3Click);
    ConnectGuarded(m_ui->XiButton1, &QPushButton::clicked, this, &TfNewProd::XiButton1Click);
    ConnectGuarded(m_ui->CBBZY, &QCheckBox::clicked, this, &TfNewProd::CBBZYClick);
    ConnectGuarded(m_ui->DBEdKKal, &QLineEdit::textChanged, this, &TfNewProd::DBEdKKalChange);
    ConnectGuarded(m_ui->DBEdB, &QLineEdit::textChanged, this, &TfNewProd::DBEdBChange);
    ConnectGuarded(m_ui->DBEdZ, &QLineEdit::textChanged, this, &TfNewProd::DBEdZChange);
    ConnectGuarded(m_ui->DBEdU, &QLineEdit::textChanged, this, &TfNewProd::DBEdUChange);
    // textEdited fires only when the user types, not on LoadRecord's setText, so fKkalEdited marks
    // only kcal that the user changed.
    ConnectGuarded(m_ui->DBEdKKal, &QLineEdit::textEdited, this, [this] { fKkalEdited = true; });
    // Key presses in the fields, Enter in the group chooser and clicks on Label5 all go through
    // eventFilter.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_ui->DBEdNaim, m_ui->DBEdKKal, m_ui->DBEdB, m_ui->DBEdZ,
                                          m_ui->DBEdU, m_ui->CBGrup, m_ui->Label5})
        w->installEventFilter(this);
    for (QLineEdit *number : {m_ui->DBEdKKal, m_ui->DBEdB, m_ui->DBEdZ, m_ui->DBEdU})
        FilterInsertedText(number, TNumberField::Float);
}

TfNewProd::~TfNewProd() = default;

void TfNewProd::FormCreate()
{
    // The panel starts open unless the settings file holds something other than "1"; when there is
    // no entry, the default "1" opens it.
    m_ui->CBBZY->setChecked(ReadIni(AppDir() + QStringLiteral("setting.ini"),
                                    QStringLiteral("lvRac"), QStringLiteral("CB3"),
                                    QStringLiteral("1")) == QStringLiteral("1"));
}

void TfNewProd::SetGroups(const QList<TGrupChoice> &groups, int selectedId)
{
    QComboBox *chooser = m_ui->CBGrup;
    chooser->clear();
    for (const TGrupChoice &g : groups)
        chooser->addItem(g.text, g.id);
    chooser->setCurrentIndex(-1);
    // findData gives -1 for a key that is not among the items, which leaves nothing chosen.
    if (selectedId >= 0)
        chooser->setCurrentIndex(chooser->findData(selectedId));
}

int TfNewProd::OpenForNew(const TProduct &preset)
{
    return Open(TMode::New, preset, QString());
}

int TfNewProd::OpenForEdit(const TProduct &product, const QString &listedKcal)
{
    return Open(TMode::Edit, product, listedKcal);
}

int TfNewProd::Open(TMode mode, const TProduct &product, const QString &listedKcal)
{
    fMode = mode;
    setWindowTitle(mode == TMode::New ? CaptionNew : CaptionEdit);
    // Both copies start equal; XiButton1Click stores only when the record has moved away from
    // fOpened.
    fOpened = product;
    fRecord = product;
    fListedKcal = listedKcal;
    return exec();
}

bool TfNewProd::BZYPanelShown() const
{
    return m_ui->CBBZY->isChecked();
}

void TfNewProd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Guard([this] { FormShow(); });
}

void TfNewProd::FormShow()
{
    setFixedSize(width(), HeightShort);
    m_ui->XiButton1->setVisible(fMode == TMode::Edit);
    LoadRecord();
    // Reset on every showing, so typing from an earlier opening cannot trigger a recalculation of
    // the measures.
    fKkalEdited = false;
    ApplyHeight();
    CenterOver(this, OuterRect(parentWidget()));
    m_ui->DBEdNaim->setFocus();
}

void TfNewProd::LoadRecord()
{
    m_ui->DBEdNaim->setText(fRecord.name);
    m_ui->DBEdKKal->setText(NumberText(fRecord.kkal));
    m_ui->DBEdB->setText(NumberText(fRecord.bel));
    m_ui->DBEdZ->setText(NumberText(fRecord.zir));
    m_ui->DBEdU->setText(NumberText(fRecord.ugl));
}

void TfNewProd::UpdateRecord()
{
    // All four numbers are read before any field of the record changes, so a text that fails to
    // convert leaves the record as it was.
    const std::optional<double> kkal = NumberValue(m_ui->DBEdKKal->text());
    const std::optional<double> bel = NumberValue(m_ui->DBEdB->text());
    const std::optional<double> zir = NumberValue(m_ui->DBEdZ->text());
    const std::optional<double> ugl = NumberValue(m_ui->DBEdU->text());
    fRecord.name = m_ui->DBEdNaim->text();
    fRecord.kkal = kkal;
    fRecord.bel = bel;
    fRecord.zir = zir;
    fRecord.ugl = ugl;
}

void TfNewProd::ApplyHeight()
{
    const bool full = m_ui->CBBZY->isChecked();
    // Hidden, not just cut off, so that Tab does not lead into fields nobody sees.
    m_ui->XiPanel1->setVisible(full);
    setFixedSize(width(), full ? HeightFull : HeightShort);
}

void TfNewProd::CBBZYClick()
{
    ApplyHeight();
}

void TfNewProd::Label5Click()
{
    // toggle() emits no clicked signal, so CBBZYClick does not run and the height has to be
    // applied here.
    m_ui->CBBZY->toggle();
    ApplyHeight();
}

void TfNewProd::ButCancelClick()
{
    // The group goes into the record before the checks, so that it stays there when one stops.
    const bool hasGroup = m_ui->CBGrup->currentIndex() >= 0;
    if (hasGroup)
        fRecord.idGrup = m_ui->CBGrup->currentData().toInt();
    if (m_ui->DBEdNaim->text().trimmed().isEmpty()) {
        FMessage->ShowMessage(QStringLiteral("Запишите название продукта"), this);
        m_ui->DBEdNaim->setFocus();
        return;
    }
    if (m_ui->DBEdKKal->text().trimmed().isEmpty()) {
        FMessage->ShowMessage(
            QStringLiteral("Запишите калорийность. Если она неизвестна для 100г поставьте 0"),
            this);
        m_ui->DBEdKKal->setFocus();
        return;
    }
    // A product outside every group would be deleted at the next start.
    if (!hasGroup) {
        FMessage->ShowMessage(
            QStringLiteral("Выберите группу продукта. Если групп нет, сначала добавьте группу"),
            this);
        m_ui->CBGrup->setFocus();
        return;
    }
    UpdateRecord();

    if (fMode == TMode::New) {
        // A failed store leaves the record as it was, not stored, so that OK stores it anew.
        const int id = StoreNewProduct(fRecord);
        // The question comes after the store, so the key the measures dialog needs already exists.
        if (fDialog->Ask(QStringLiteral("Внести для нового продукта допольнительные меры "
                                        "(порции)?"),
                         this)) {
            // The frame is taken while the editor is still shown; accept() then closes the editor
            // before the measures dialog opens over that place.
            const QRect over = OuterRect(this);
            accept();
            fNewMera->OpenFor(id, fRecord.kkal.value_or(0), m_ui->DBEdNaim->text(), over);
        }
    } else {
        // The measures are recalculated only when the user typed into kcal and the text differs
        // from the list's cell. For example, typing "25" and then "250" over a listed "250" stores
        // the product without recalculating.
        const bool recalc = fKkalEdited && m_ui->DBEdKKal->text() != fListedKcal;
        if (recalc)
            FMessage->ShowMessage(
                QStringLiteral("Все существующие меры для данного продукта будут пересчитаны с "
                               "учетом новых данных по соотношению ккал-грамм"),
                this);
        StoreEditedProduct(fRecord, recalc);
    }
    accept();
}

void TfNewProd::XiButton3Click()
{
    reject();
}

void TfNewProd::XiButton1Click()
{
    UpdateRecord();
    // What was changed so far is stored first, without OK's checks, and the measures are then
    // those of the product as stored; a product deleted meanwhile has none to show, and the
    // editor closes so that the list is painted without it.
    if (fRecord != fOpened) {
        StoreEditedProduct(fRecord, false);
        fOpened = fRecord;
    }
    // The product is read again from the catalogue, so the measures dialog gets the kcal as
    // stored.
    const std::optional<TProduct> stored = ReadProduct(fOpened.id);
    if (!stored) {
        FMessage->ShowMessage(QStringLiteral("Продукт удален из справочника"), this);
        accept();
        return;
    }
    const QRect over = OuterRect(this);
    accept();
    fNewMera->OpenFor(stored->id, stored->kkal.value_or(0), m_ui->DBEdNaim->text(), over);
}

bool TfNewProd::DBEdNaimKeyPress(QKeyEvent *event)
{
    // Enter in the name moves on to kcal; other keys are left to the field.
    if (!IsEnter(event))
        return false;
    m_ui->DBEdKKal->setFocus();
    return true;
}

bool TfNewProd::DBEdKKalKeyPress(QKeyEvent *event)
{
    if (IsEnter(event)) {
        // When the panel is closed the Б/Ж/У fields are hidden, so Enter goes straight to OK.
        if (m_ui->CBBZY->isChecked())
            m_ui->DBEdB->setFocus();
        else
            m_ui->ButOK->setFocus();
        return true;
    }
    // Keys other than Enter go through FilterFloatKey, whose true result means the key was refused
    // or replaced.
    return FilterFloatKey(m_ui->DBEdKKal, event);
}

bool TfNewProd::DBEdBKeyPress(QKeyEvent *event)
{
    if (IsEnter(event)) {
        // When the panel is closed, Enter is used up but the focus stays where it is.
        if (m_ui->CBBZY->isChecked())
            m_ui->DBEdZ->setFocus();
        return true;
    }
    return FilterFloatKey(m_ui->DBEdB, event);
}

bool TfNewProd::DBEdZKeyPress(QKeyEvent *event)
{
    if (IsEnter(event)) {
        if (m_ui->CBBZY->isChecked())
            m_ui->DBEdU->setFocus();
        return true;
    }
    return FilterFloatKey(m_ui->DBEdZ, event);
}

bool TfNewProd::DBEdUKeyDown(QKeyEvent *event)
{
    if (!IsEnter(event))
        return false;
    m_ui->ButOK->setFocus();
    return true;
}

bool TfNewProd::DBEdUKeyPress(QKeyEvent *event)
{
    if (IsEnter(event)) {
        m_ui->ButOK->setFocus();
        return true;
    }
    return FilterFloatKey(m_ui->DBEdU, event);
}

void TfNewProd::CutNumber(QLineEdit *edit)
{
    // Example with a comma separator: typing "12,34" is cut back to "12,3".
    const QString cut = CutToOneDecimal(edit->text());
    // setText fires textChanged again; on that second pass there is nothing to cut, so this check
    // stops the recursion.
    if (cut != edit->text())
        edit->setText(cut);
    // The caret goes to the end after every change, also when nothing was cut.
    edit->setCursorPosition(edit->text().size());
}

void TfNewProd::DBEdKKalChange()
{
    CutNumber(m_ui->DBEdKKal);
}

void TfNewProd::DBEdBChange()
{
    CutNumber(m_ui->DBEdB);
}

void TfNewProd::DBEdZChange()
{
    CutNumber(m_ui->DBEdZ);
}

void TfNewProd::DBEdUChange()
{
    CutNumber(m_ui->DBEdU);
}

bool TfNewProd::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (event->type() == QEvent::MouseButtonRelease && watched == m_ui->Label5) {
            // Only a left-button release on the label toggles the Б/Ж/У panel.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                Label5Click();
            // Returning false lets Label5 still receive the release after the check box has been
            // toggled.
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return QDialog::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_ui->DBEdNaim)
            return DBEdNaimKeyPress(key);
        if (watched == m_ui->DBEdKKal)
            return DBEdKKalKeyPress(key);
        if (watched == m_ui->DBEdB)
            return DBEdBKeyPress(key);
        if (watched == m_ui->DBEdZ)
            return DBEdZKeyPress(key);
        if (watched == m_ui->DBEdU) {
            // DBEdUKeyDown is called first and its result kept in `down`, so DBEdUKeyPress still
            // runs; the key counts as used up when either handler uses it.
            const bool down = DBEdUKeyDown(key);
            return DBEdUKeyPress(key) || down;
        }
        // Enter in the group chooser chooses nothing and must not press a button.
        if (watched == m_ui->CBGrup && IsEnter(key))
            return true;
        return QDialog::eventFilter(watched, event);
    });
}
