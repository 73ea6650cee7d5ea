#pragma once

#include "Poisk.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfPoisk;
}
class QButtonGroup;

// The search dialog: a product found "посимсольно" (by the beginning of its name, as it is
// typed), by a word ("слово", one hit per press of the button) or with every hit listed. A
// hit is shown in the main window; the dialog stays open.
class TfPoisk : public QDialog {
    Q_OBJECT
public:
    static const QString CaptionStart; // "Начать поиск"
    static const QString CaptionNext;  // "Найти далее"
    // The items of RG.
    enum TMode { ModeChars, ModeWord, ModeList };

    TfPoisk(IPoiskHost &host, QWidget *parent = nullptr);
    ~TfPoisk() override;

    // " Расширенный поиск" of the main window: opens the dialog with an empty box.
    void ButPoiskClick();

    void FormCreate();
    void EdPoiskChange();
    void ButOKClick();
    void ButCancelClick();
    void FormClose();
    void RGClick();
    void LVProdDblClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Whether ButOK starts a word search or goes on to the next hit; it gives the button's
    // caption.
    enum class TStep { Start, Next };

    TMode Mode() const;
    void SetStep(TStep step);
    // Shows the current hit of the cursor; true when its product was found in the main list.
    bool ShowCurrent();
    void SetHeight(int height);

    std::unique_ptr<Ui::TfPoisk> m_ui;
    IPoiskHost &fHost;
    QButtonGroup *RG;
    TPoiskCursor fCursor;
    TStep fStep = TStep::Start;
};

extern TfPoisk *fPoisk;
