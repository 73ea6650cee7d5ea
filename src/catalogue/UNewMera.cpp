/*
 * Manages the measures (portions) of one product in a dialog with two fixed heights. Browsing
 * shows the list with its New, Edit and Delete buttons. Editing shows a panel with name, grams and
 * kcal fields. OpenFor records the product's id and kcal value and runs the dialog modally, and
 * every show reloads the list from MeasuresOf. OK checks the fields, stores through StoreMera and
 * returns to browsing. While the product's kcal value is nonzero, leaving the grams or kcal field
 * fills in the other from that value. The signals tell the owner that measures were deleted or
 * products changed.
 */
#include "UNewMera.h"
#include "ui_UNewMera.h"

#include "Guard.h"
#include "KeyPress.h"
#include "ListView.h"
#include "Look.h"
#include "NumberInput.h"
#include "Numbers.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QFocusEvent>
#include <limits>

TfNewMera *fNewMera = nullptr;

namespace {

// Fixed window heights for browsing and for editing. The width stays as designed.
const int HeightBrowse = 240;
const int HeightEdit = 347;

const QString CaptionAdd = QStringLiteral("Добавить");
const QString CaptionChange = QStringLiteral("Изменить");

const QString NoGrams = QStringLiteral("Запишите, сколько грамм в порции, целым числом (если "
                                       "неизвестно, то запишите 0)");
const QString NoKcal =
    QStringLiteral("Запишите, сколько ккал в порции (если неизвестно, то запишите 0)");

// Whole grams from the field; false for text that is no 32-bit whole number.
bool ReadGrams(const QString &text, qint32 &grams)
{
    bool ok = false;
    // The text is read as 64-bit first, so an out-of-range value is rejected instead of wrapped.
    // For example, "3000000000" parses but is above the qint32 maximum, so the function returns
    // false.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    grams = static_cast<qint32>(v);
    return true;
}

} // namespace

TfNewMera::TfNewMera(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfNewMera>())
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setFixedSize(width(), HeightBrowse);
    ListView::Setup(m_ui->LVNewMera,
                    {{QStringLiteral("Мера / порция"), 250},
                     {QStringLiteral("граммы"), 70},
                     {QStringLiteral("ккал"), 70}},
                    true);
    KeepSelectionColours(m_ui->LVNewMera);

    ConnectGuarded(m_ui->ButNew, &QPushButton::clicked, this, &TfNewMera::ButNew1Click);
    ConnectGuarded(m_ui->ButEdit, &QPushButton::clicked, this, &TfNewMera::ButEdit1Click);
    ConnectGuarded(m_ui->ButDel, &QPushButton::clicked, this, &TfNewMera::ButDel1Click);
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfNewMera::ButOK1Click);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &TfNewMera::ButCancel1Click);
    ConnectGuarded(m_ui->EdKkal, &QLineEdit::textChanged, this, &TfNewMera::EdKkalChange);
    // The filter routes the fields' focus-outs and key presses to eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->EdMera, m_ui->EdGramm, m_ui->EdKkal})
        w->installEventFilter(this);
    FilterInsertedText(m_ui->EdGramm, TNumberField::Whole);
    FilterInsertedText(m_ui->EdKkal, TNumberField::Decimal);
}

TfNewMera::~TfNewMera() = default;

void TfNewMera::OpenFor(int idProd, double kkalProd, const QString &productName, const QRect &over)
{
    SetFittedText(m_ui->Label1, MeasuresCaption(productName));
    fIdProd = idProd;
    fKkalProd = kkalProd;
    // Centred at the size it shows at, browsing.
    Browse();
    CenterOver(this, over);
    exec();
}

void TfNewMera::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs after the base show, inside Guard. Each time the dialog is shown it returns to
    // browsing and reloads the stored measures.
    Guard([this] { FormShow(); });
}

void TfNewMera::FormShow()
{
    Browse();
    APaintLVNewMeraExecute();
}

void TfNewMera::APaintLVNewMeraExecute()
{
    // fListed is kept for ButOK1Click, which passes it to StoreMera when a new measure defines the
    // product's kcal.
    fListed = MeasuresOf(fIdProd);
    ListView::Clear(m_ui->LVNewMera);
    for (const TMeraRow &m : fListed)
        ListView::AddRow(m_ui->LVNewMera, m.name, {IntToStr(m.grams), FloatToStrOne(m.kkal)}, m.id);
    // The first row is selected when there is any.
    if (m_ui->LVNewMera->rowCount() > 0)
        ListView::Select(m_ui->LVNewMera, 0);
}

void TfNewMera::Browse()
{
    setFixedSize(width(), HeightBrowse);
    m_ui->LVNewMera->setEnabled(true);
    m_ui->Panel->hide();
    for (QWidget *b : std::initializer_list<QWidget *>{m_ui->ButNew, m_ui->ButEdit, m_ui->ButDel})
        b->show();
}

void TfNewMera::StartEditing(TMode mode)
{
    fMode = mode;
    setFixedSize(width(), HeightEdit);
    // Changing the OK caption is the only way the two modes look different on screen.
    m_ui->ButOK->setText(mode == TMode::Add ? CaptionAdd : CaptionChange);
    m_ui->Panel->show();
    // The list is disabled while editing, so the selected row stays the one opened by
    // ButEdit1Click.
    m_ui->LVNewMera->setEnabled(false);
    // The panel covers them; hidden, they cannot be reached with Tab either.
    for (QWidget *b : std::initializer_list<QWidget *>{m_ui->ButNew, m_ui->ButEdit, m_ui->ButDel})
        b->hide();
    m_ui->EdMera->setFocus();
}

void TfNewMera::ButNew1Click()
{
    m_ui->EdMera->clear();
    m_ui->EdGramm->clear();
    m_ui->EdKkal->clear();
    StartEditing(TMode::Add);
}

void TfNewMera::ButEdit1Click()
{
    const int row = ListView::Selected(m_ui->LVNewMera);
    if (row < 0)
        return;
    // Row 0 is the 100 g measure, which cannot be edited. The selection is put back on it.
    if (row == 0) {
        FMessage->ShowMessage(QStringLiteral("Нельзя редактировать меру 100г"), this);
        ListView::Select(m_ui->LVNewMera, 0);
        return;
    }
    m_ui->EdMera->setText(ListView::Caption(m_ui->LVNewMera, row));
    // Sub-items 0 and 1 are the grams and kcal columns, so editing starts from the shown text,
    // with kcal at one decimal.
    m_ui->EdGramm->setText(ListView::SubItem(m_ui->LVNewMera, row, 0));
    m_ui->EdKkal->setText(ListView::SubItem(m_ui->LVNewMera, row, 1));
    StartEditing(TMode::Change);
}

void TfNewMera::ButDel1Click()
{
    const int row = ListView::Selected(m_ui->LVNewMera);
    // Nothing happens when no row is selected, or when row 0, the 100 g measure, is selected.
    if (row <= 0)
        return;
    DeleteMera(ListView::Data(m_ui->LVNewMera, row).toInt());
    APaintLVNewMeraExecute();
    // The owner is told, because the ration's names may depend on the deleted measure.
    emit MeasureDeleted();
}

void TfNewMera::ButCancel1Click()
{
    Browse();
}

void TfNewMera::ButOK1Click()
{
    if (m_ui->EdMera->text().trimmed().isEmpty()) {
        FMessage->ShowMessage(QStringLiteral("Запишите название меры"), this);
        m_ui->EdMera->setFocus();
        return;
    }
    if (m_ui->EdGramm->text().trimmed().isEmpty()) {
        FMessage->ShowMessage(QStringLiteral("Укажите сколько грамм или ккал в порции (если "
                                             "неизвестно, то запишите 0)"),
                              this);
        return;
    }
    qint32 grams = 0;
    // The field is not empty here, so failure means text that is not a number or a value outside
    // the 32-bit range.
    if (!ReadGrams(m_ui->EdGramm->text(), grams)) {
        FMessage->ShowMessage(NoGrams, this);
        m_ui->EdGramm->setFocus();
        return;
    }
    // A measure of exactly 100 g is refused, since that measure exists already.
    if (grams == 100) {
        FMessage->ShowMessage(QStringLiteral("Нельзя записать меру 100г - она уже существует. "
                                             "Калорийность на 100г можно изменить в свойствах "
                                             "продукта"),
                              this);
        return;
    }
    double kcal = 0;
    if (!TryStrToFloat(m_ui->EdKkal->text(), kcal)) {
        FMessage->ShowMessage(NoKcal, this);
        m_ui->EdKkal->setFocus();
        return;
    }

    // The ratio is defined only when the product has no kcal value yet and the new measure has
    // grams. For example, fKkalProd 0 with 250 g gives true, and 0 g gives false. Only in that
    // case are the listed measures passed to StoreMera.
    const bool defines = fKkalProd == 0 && grams != 0;
    if (defines)
        FMessage->ShowMessage(QStringLiteral("Все меры, включая меру 100г, будут пересчитаны с "
                                             "учетом новых данных по соотношению ккал-грамм"),
                              this);
    const bool adding = fMode == TMode::Add;
    const int row = ListView::Selected(m_ui->LVNewMera);
    // A new measure is stored with id 0. A changed one uses the id held by the selected row.
    StoreMera(fIdProd, adding ? 0 : ListView::Data(m_ui->LVNewMera, row).toInt(),
              m_ui->EdMera->text(), grams, kcal, defines ? fListed : QList<TMeraRow>());
    APaintLVNewMeraExecute();
    // This is emitted after every store, whether a measure was added or changed.
    emit ProductsChanged();
    Browse();
}

bool TfNewMera::EdGrammKeyPress(QKeyEvent *event)
{
    return FilterWholeKey(event);
}

bool TfNewMera::EdKkalKeyPress(QKeyEvent *event)
{
    return FilterDecimalKey(m_ui->EdKkal, event);
}

void TfNewMera::EdKkalChange()
{
    const QString cut = CutToOneDecimal(m_ui->EdKkal->text());
    // The text is replaced only when cutting changed it. setText fires textChanged again, and that
    // second pass finds nothing left to cut.
    if (cut != m_ui->EdKkal->text())
        m_ui->EdKkal->setText(cut);
    // The cursor goes to the end, so typing continues after the kept text.
    m_ui->EdKkal->setCursorPosition(m_ui->EdKkal->text().size());
}

// The coupling skips an empty field silently: the user has not given that value yet.
void TfNewMera::EdGrammExit()
{
    // With a kcal value of 0 there is no ratio to convert by, so the other field is left alone.
    if (fKkalProd == 0 || m_ui->EdGramm->text().trimmed().isEmpty())
        return;
    qint32 grams = 0;
    if (!ReadGrams(m_ui->EdGramm->text(), grams)) {
        FMessage->ShowMessage(NoGrams, this);
        return;
    }
    // The kcal field gets the kcal computed from the grams and the product's kcal value, shown
    // with one decimal.
    m_ui->EdKkal->setText(FloatToStrOne(MeasureKcal(grams, fKkalProd)));
}

void TfNewMera::EdKkalExit()
{
    if (fKkalProd == 0 || m_ui->EdKkal->text().trimmed().isEmpty())
        return;
    double kcal = 0;
    if (!TryStrToFloat(m_ui->EdKkal->text(), kcal)) {
        FMessage->ShowMessage(NoKcal, this);
        return;
    }
    // The reverse direction: whole grams computed from the kcal typed in.
    m_ui->EdGramm->setText(IntToStr(MeasureGrams(kcal, fKkalProd)));
}

bool TfNewMera::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (event->type() == QEvent::FocusOut) {
            // Leaving a field for another control of this dialog; a message box or another
            // window taking the focus is no exit.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (watched == m_ui->EdGramm)
                    EdGrammExit();
                else if (watched == m_ui->EdKkal)
                    EdKkalExit();
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (watched == m_ui->EdGramm)
                return EdGrammKeyPress(key);
            if (watched == m_ui->EdKkal)
                return EdKkalKeyPress(key);
            // Enter in the name neither stores nor closes anything.
            if (watched == m_ui->EdMera && IsEnter(key))
                return true;
        }
        // Every other event, and every unhandled key, goes on to the base class.
        return QDialog::eventFilter(watched, event);
    });
}
