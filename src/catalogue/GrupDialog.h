#pragma once

#include "GrupTree.h"

#include <QDialog>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;

// What the group and the subgroup dialogs share. Each names a new group of its level, or
// renames one and may move it elsewhere in the tree; the opening method sets the mode and the
// mode gives the caption; Enter in the name field is "ОК". How a name is checked and stored
// is each level's own.
class TGrupDialog : public QDialog {
    Q_OBJECT
public:
    enum class TMode { New, Edit };

    // Each returns how the dialog ended. `place` is the tree as it stands.
    int OpenForNew(const GrupTree::TGrupPlace &place);
    int OpenForEdit(const GrupTree::TGrupPlace &place);
    // The name the group got.
    QString Name() const;

    virtual void FormShow();
    virtual void ButOK1Click() = 0;

protected:
    TGrupDialog(QString captionNew, QString captionEdit, QWidget *parent);
    // The design's name field and "ОК", once the level's design is set up.
    void Setup(QLineEdit *name, QAbstractButton *ok);
    // The level's own controls for an opening, before the name field is filled.
    virtual void Prepare(TMode mode);
    // The name field's key handler of both levels: Enter runs ButOK1Click.
    bool EnterIsOK(QKeyEvent *event);

    TMode Mode() const { return fMode; }
    // The tree as it stood when the dialog was opened.
    const GrupTree::TGrupPlace &Opened() const { return fPlace; }
    void showEvent(QShowEvent *event) override;

private:
    int Open(TMode mode, const GrupTree::TGrupPlace &place);

    const QString fCaptionNew;
    const QString fCaptionEdit;
    QLineEdit *fName = nullptr;
    TMode fMode = TMode::New;
    GrupTree::TGrupPlace fPlace;
};
