/*
 * Asks for the weight of the cooked dish made from the current ration. ButSloznClick refuses an
 * empty ration and otherwise runs the dialog. Each show centres the dialog and resets it through
 * FormShow. With the first radio item, OK turns the host's ration totals into values per 100 g and
 * hands them to the product editor. With the second item, OK passes the totals to fPorc, hides
 * this dialog and runs fPorc, then closes.
 */
#include "UBludo.h"
#include "ui_UBludo.h"

#include "DishHost.h"
#include "Guard.h"
#include "KeyPress.h"
#include "Numbers.h"
#include "UMessage.h"
#include "UPorc.h"
#include "WindowFrame.h"

#include <QButtonGroup>
#include <QKeyEvent>

TfBludo *fBludo = nullptr;

TfBludo::TfBludo(const TRation &ration, IDishHost &host, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfBludo>()), RG(new QButtonGroup(this)),
      fRation(ration), fHost(host)
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    // The dialog keeps the size its form was laid out with.
    setFixedSize(size());
    RG->addButton(m_ui->RGItem0, 0);
    RG->addButton(m_ui->RGItem1, 1);
    ConnectGuarded(RG, &QButtonGroup::idClicked, this, &TfBludo::RGClick);
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfBludo::ButOKClick);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Typed keys go through eventFilter to EdGrammKeyPress. Text inserted in other ways is
    // filtered by FilterInsertedText.
    m_ui->EdGramm->installEventFilter(this);
    FilterInsertedText(m_ui->EdGramm, TNumberField::Whole);
}

TfBludo::~TfBludo() = default;

void TfBludo::ButSloznClick()
{
    if (fRation.IsEmpty()) {
        FMessage->ShowMessage(QStringLiteral("Пустой рацион сохранить как готовое блюдо нельзя"),
                              parentWidget());
        return;
    }
    exec();
}

void TfBludo::showEvent(QShowEvent *event)
{
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
    // FormShow runs after the base class has shown the dialog, inside Guard.
    Guard([this] { FormShow(); });
}

bool TfBludo::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        // Returning true swallows a key that EdGrammKeyPress refused; every other event goes on to
        // the base filter.
        if (watched == m_ui->EdGramm && event->type() == QEvent::KeyPress &&
            EdGrammKeyPress(static_cast<QKeyEvent *>(event)))
            return true;
        return QDialog::eventFilter(watched, event);
    });
}

void TfBludo::FormShow()
{
    RG->button(0)->setChecked(true);
    // Checking a button from code does not emit idClicked, so the gram field's enabled state is
    // set by calling RGClick directly.
    RGClick();
    m_ui->EdGramm->clear();
    m_ui->EdGramm->setFocus();
}

void TfBludo::RGClick()
{
    m_ui->EdGramm->setEnabled(RG->checkedId() == 0);
}

bool TfBludo::EdGrammKeyPress(QKeyEvent *event)
{
    return FilterWholeKey(event);
}

void TfBludo::ButOKClick()
{
    if (RG->checkedId() == 0) {
        // A text that reads as 0, such as "0", counts as no weight, like an empty field.
        if (m_ui->EdGramm->text().isEmpty() || StrToInt(m_ui->EdGramm->text()) == 0) {
            FMessage->ShowMessage(QStringLiteral("Запишите вес готового блюда"), this);
            m_ui->EdGramm->setFocus();
            return;
        }
        fHost.EditNewProduct(Per100g(fHost.RationTotals(), StrToInt(m_ui->EdGramm->text())));
        accept();
        return;
    }
    // fPorc keeps no totals of its own between uses, so they are handed over before it is run.
    // This dialog hides so that only one dialog is on screen. It is then accepted however fPorc
    // was closed.
    fPorc->SetTotals(fHost.RationTotals());
    hide();
    CenterOver(fPorc, OuterRect(parentWidget()));
    fPorc->exec();
    accept();
}
