/*
 * Holds the behaviour the group and subgroup dialogs share. A subclass builds its design and calls
 * Setup with its name field and "ОК" button. OpenForNew and OpenForEdit record the tree place and
 * mode, set the matching caption, and run the Prepare hook. They then fill the name (empty for a
 * new group) and run the dialog modally. On showing, the dialog centres over its parent and
 * focuses the name field.
 */
#include "GrupDialog.h"

#include "Guard.h"
#include "KeyPress.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QAbstractButton>
#include <QLineEdit>

TGrupDialog::TGrupDialog(QString captionNew, QString captionEdit, QWidget *parent)
    : QDialog(parent), fCaptionNew(std::move(captionNew)), fCaptionEdit(std::move(captionEdit))
{
}

void TGrupDialog::Setup(QLineEdit *name, QAbstractButton *ok)
{
    FixedDialogFrame(this);
    // The size is fixed at whatever the design gave it.
    setFixedSize(size());
    fName = name;
    ConnectGuarded(ok, &QAbstractButton::clicked, this, &TGrupDialog::ButOK1Click);
    name->installEventFilter(this);
}

int TGrupDialog::OpenForNew(const GrupTree::TGrupPlace &place)
{
    return Open(TMode::New, place);
}

int TGrupDialog::OpenForEdit(const GrupTree::TGrupPlace &place)
{
    return Open(TMode::Edit, place);
}

int TGrupDialog::Open(TMode mode, const GrupTree::TGrupPlace &place)
{
    fPlace = place;
    fMode = mode;
    setWindowTitle(mode == TMode::New ? fCaptionNew : fCaptionEdit);
    Prepare(mode);
    // Prepare runs first, so the level's controls are set before the name appears.
    fName->setText(mode == TMode::New ? QString() : place.name);
    return exec();
}

void TGrupDialog::Prepare(TMode) {}

QString TGrupDialog::Name() const
{
    return fName->text();
}

void TGrupDialog::showEvent(QShowEvent *event)
{
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
    Guard([this] { FormShow(); });
}

void TGrupDialog::FormShow()
{
    fName->setFocus();
}

bool TGrupDialog::EnterIsOK(QKeyEvent *event)
{
    if (!IsEnter(event))
        return false;
    ButOK1Click();
    // Returning true marks the key as handled.
    return true;
}
