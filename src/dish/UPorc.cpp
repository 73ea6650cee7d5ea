/*
 * Turns the current ration into a ready dish defined by its portions. SetTotals must be called
 * before the dialog is shown, since OK writes those totals. Each show resets the fields and
 * refills the group list from the host, with each group's key as item data. OK checks the fields
 * in order and shows a message for the first missing one. It then writes the dish through
 * WritePortionDish and asks the host to show the dish's group.
 */
#include "UPorc.h"
#include "ui_UPorc.h"

#include "DishHost.h"
#include "Guard.h"
#include "KeyPress.h"
#include "Numbers.h"
#include "ReadyDish.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QKeyEvent>

TfPorc *fPorc = nullptr;

TfPorc::TfPorc(IDishHost &host, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfPorc>()), fHost(host)
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setFixedSize(size());
    // The up and down arrows of the portion count step the count through UDClick.
    ConnectGuarded(m_ui->UD, &TUpDown::Click, this, &TfPorc::UDClick);
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfPorc::ButOKClick);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->EdGramm->installEventFilter(this);
    FilterInsertedText(m_ui->EdGramm, TNumberField::Whole);
}

TfPorc::~TfPorc() = default;

void TfPorc::SetTotals(const TNutrients &totals)
{
    // The totals stay here until the next SetTotals; FormShow resets only the fields.
    K = totals.kkal;
    B = totals.bel;
    Z = totals.zir;
    U = totals.ugl;
}

void TfPorc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Guard([this] { FormShow(); });
}

bool TfPorc::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (watched == m_ui->EdGramm && event->type() == QEvent::KeyPress &&
            EdGrammKeyPress(static_cast<QKeyEvent *>(event)))
            return true;
        return QDialog::eventFilter(watched, event);
    });
}

void TfPorc::FormShow()
{
    m_ui->EDMera->setText(QStringLiteral("1"));
    m_ui->EdProd->clear();
    m_ui->EdPorc->clear();
    m_ui->EdGramm->clear();
    m_ui->CBGrup->clear();
    for (const TGrupChoice &g : fHost.DishGroups())
        m_ui->CBGrup->addItem(g.text, g.id);
    const int selected = fHost.SelectedGroupId();
    // When no group is selected, or the key is not in the list, the combo has no current item, so
    // OK asks for a group.
    m_ui->CBGrup->setCurrentIndex(selected >= 0 ? m_ui->CBGrup->findData(selected) : -1);
}

void TfPorc::UDClick(bool up)
{
    // The step works on a copy, and the field changes only when StepPortionCount accepts the step.
    QString count = m_ui->EDMera->text();
    if (StepPortionCount(count, up))
        m_ui->EDMera->setText(count);
}

bool TfPorc::EdGrammKeyPress(QKeyEvent *event)
{
    return FilterWholeKey(event);
}

void TfPorc::ButOKClick()
{
    // The field gets the focus before the message box is shown. Because refuse returns void,
    // "return refuse(...)" ends ButOKClick at the first problem.
    const auto refuse = [this](QWidget *field, const QString &message) {
        field->setFocus();
        FMessage->ShowMessage(message, this);
    };
    if (m_ui->EDMera->text().isEmpty())
        return refuse(m_ui->EDMera, QStringLiteral("Запишите количество порций"));
    // The portion count divides the totals in WritePortionDish, so a count that reads as 0 is
    // refused.
    if (StrToFloat(m_ui->EDMera->text()) == 0)
        return refuse(m_ui->EDMera, QStringLiteral("Запишите количество порций (не равно 0)"));
    if (m_ui->EdProd->text().isEmpty())
        return refuse(m_ui->EdProd, QStringLiteral("Запишите название порции"));
    if (m_ui->EdPorc->text().isEmpty())
        return refuse(m_ui->EdPorc, QStringLiteral("Запишите название порции"));
    // Only an empty gram field is refused. A typed 0 is accepted and means the portion weight is
    // unknown.
    if (m_ui->EdGramm->text().isEmpty())
        return refuse(m_ui->EdGramm, QStringLiteral("Запишите количество грамм в порции, если "
                                                    "неизвестно -то запишите 0"));
    // A product of group 0 would be deleted at the next start, so the dish needs a group.
    if (m_ui->CBGrup->currentIndex() < 0)
        return refuse(m_ui->CBGrup, QStringLiteral("Выберите группу для блюда"));

    // From here on, every field has passed its check.
    const double portions = StrToFloat(m_ui->EDMera->text());
    const qint32 grams = StrToInt(m_ui->EdGramm->text());
    const int group = m_ui->CBGrup->currentData().toInt();
    // Told before the writing starts: a box waiting for its ОК inside the transaction would
    // keep the database locked for as long as it waits.
    if (grams != 0)
        FMessage->ShowMessage(QStringLiteral("Все меры, включая меру 100г, будут пересчитаны с "
                                             "учетом новых данных по соотношению ккал-грамм"),
                              this);
    // The returned key of the new product is not used. Showing the group lists the new dish among
    // its products.
    WritePortionDish(m_ui->EdProd->text(), group, m_ui->EdPorc->text(), {K, B, Z, U}, portions,
                     grams);

    fHost.ShowGroup(group);
    accept();
}
