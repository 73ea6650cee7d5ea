#pragma once

#include "Ration.h"

#include <QDialog>
#include <QVariant>
#include <memory>

namespace Ui {
class TfVvod;
}
class QKeyEvent;

// The entry dialog: puts a product into the current ration or changes one of its entries.
// The opening method sets the mode, and the mode gives the caption.
class TfVvod : public QDialog {
    Q_OBJECT
public:
    enum class TMode { Add, Edit };

    explicit TfVvod(TRation &ration, QWidget *parent = nullptr);
    ~TfVvod() override;

    // Opens in add mode for a product chosen in the product list.
    void OpenForAdd(int idProd, const QString &name);
    // Opens in edit mode for the entry at `index`, with the entry's own amount and measure; a
    // product or a measure that is gone opens nothing.
    void OpenForEdit(int index);

    void FormCreate();
    void FormShow();
    void RGClick();
    void UDClick(bool up);
    void ButNowClick();
    void ButDaClick();
    void DTPKeyDown(QKeyEvent *event);
    void EdGrammKeyDown(QKeyEvent *event);
    // Key filters: true when the typed character is refused.
    bool EdGrammKeyPress(QKeyEvent *event);
    bool EDMeraKeyPress(QKeyEvent *event);

    // Fills CBMera with the measures of a product and proposes one of them.
    void FillMera(int idProd);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the user can change in the dialog.
    struct TInputs {
        QString time;
        bool grams = true;
        QString gramsText;
        QVariant mera;
        QString countText;
        bool operator==(const TInputs &) const = default;
    };
    TInputs Inputs() const;
    void SetMode(TMode mode);

    std::unique_ptr<Ui::TfVvod> m_ui;
    TRation &fRation;
    TMode fMode = TMode::Add;
    // The product chosen for add mode.
    int fIdProd = 0;
    // Index of the entry under edit; read only when confirming an edit.
    int EditIndex = 0;
    // The inputs as an edit opened them.
    TInputs fOpened;
};

// The captions of the dialog's modes.
extern const QString VvodAddCaption;
extern const QString VvodEditCaption;

extern TfVvod *fVvod;
