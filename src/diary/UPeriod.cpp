/*
 * Lets the user pick the first and last day of an export or a print. Choose sets the caption from
 * the mode, keeps the month, fills in that month's first and last day, clears any old note and
 * runs the dialog modally. It returns the two dates only when the dialog was accepted. ButOKClick
 * accepts only when the last day is not before the first; otherwise it leaves a note under the
 * last day's field. But30Click replaces the dates with the 30 days that end today.
 */
#include "UPeriod.h"
#include "ui_UPeriod.h"

#include "FieldNote.h"
#include "Guard.h"
#include "UMessage.h"
#include "WindowFrame.h"

TfPeriod::TfPeriod(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfPeriod>())
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    // The dialog grows and shrinks with the note under the dates.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The pop-up calendars speak as the diary's calendar does, whatever the system's language.
    for (QDateEdit *field : {m_ui->DateS, m_ui->DatePo})
        field->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    ConnectGuarded(m_ui->ButMesyac, &QPushButton::clicked, this, &TfPeriod::ButMesyacClick);
    ConnectGuarded(m_ui->But30, &QPushButton::clicked, this, &TfPeriod::But30Click);
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfPeriod::ButOKClick);
    ConnectGuarded(m_ui->ButOtmena, &QPushButton::clicked, this, &QDialog::reject);
}

TfPeriod::~TfPeriod() = default;

std::optional<std::pair<QDate, QDate>> TfPeriod::Choose(TMode mode, const QDate &month,
                                                        QWidget *over)
{
    static const QString captions[] = {QStringLiteral("Экспорт в CSV"),
                                       QStringLiteral("Экспорт в PDF"), QStringLiteral("Печать")};
    // The captions are indexed by the enum's value, so their order must stay Csv, Pdf, Print.
    setWindowTitle(captions[mode]);
    fMonth = month;
    ButMesyacClick();
    // The dialog is reused from call to call, so a note left by an earlier refusal is cleared
    // here.
    SetFieldNote(m_ui->LabOshibka, m_ui->DatePo, QString());
    m_ui->DateS->setFocus();
    // The size is settled before centring, so the dialog is centred at the size it will show with.
    adjustSize();
    CenterOver(this, OuterRect(over));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{m_ui->DateS->date(), m_ui->DatePo->date()};
}

void TfPeriod::ButMesyacClick()
{
    const QDate first(fMonth.year(), fMonth.month(), 1);
    m_ui->DateS->setDate(first);
    // Adding a month and then stepping back one day gives the last day whatever the month's
    // length. A day in February of a leap year gives the 1st to the 29th.
    m_ui->DatePo->setDate(first.addMonths(1).addDays(-1));
}

void TfPeriod::But30Click()
{
    const QDate today = QDate::currentDate();
    // Going back 29 days means today plus the 29 days before it, 30 days in all.
    m_ui->DateS->setDate(today.addDays(-29));
    m_ui->DatePo->setDate(today);
}

void TfPeriod::ButOKClick()
{
    // Equal dates pass, so a period of one day is allowed.
    if (m_ui->DatePo->date() < m_ui->DateS->date()) {
        SetFieldNote(m_ui->LabOshibka, m_ui->DatePo,
                     QStringLiteral("Последний день периода раньше первого."));
        m_ui->DatePo->setFocus();
        return;
    }
    accept();
}
