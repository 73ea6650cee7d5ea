#pragma once

#include "CatalogueData.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfNewMera;
}
class QKeyEvent;

// The measures (portions) of one product, opened with OpenFor() and closed by the window's
// close button. The edit panel is shown in a mode, adding a measure or changing the selected
// one, which gives ButOK its caption ("Добавить", "Изменить").
class TfNewMera : public QDialog {
    Q_OBJECT
public:
    enum class TMode { Add, Change };

    explicit TfNewMera(QWidget *parent = nullptr);
    ~TfNewMera() override;

    // Shows the measures of a product with `kkalProd` kcal per 100 g, centred over `over`.
    void OpenFor(int idProd, double kkalProd, const QString &productName, const QRect &over);

    void FormShow();
    void APaintLVNewMeraExecute();
    void ButNew1Click();
    void ButEdit1Click();
    void ButDel1Click();
    void ButOK1Click();
    void ButCancel1Click();
    // Key filters: true when the typed character is refused or replaced.
    bool EdGrammKeyPress(QKeyEvent *event);
    bool EdKkalKeyPress(QKeyEvent *event);
    void EdKkalChange();
    void EdGrammExit();
    void EdKkalExit();

signals:
    // A measure was stored: a product's kcal may have changed.
    void ProductsChanged();
    // A measure was deleted: ration entries of it have lost their name.
    void MeasureDeleted();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Browse();
    void StartEditing(TMode mode);

    std::unique_ptr<Ui::TfNewMera> m_ui;
    // The product whose measures are shown, and its measures as listed.
    int fIdProd = 0;
    QList<TMeraRow> fListed;
    TMode fMode = TMode::Add;
    // Its kcal per 100 g when the dialog was opened; 0 when not given, and then the first
    // measure stored with grams defines it.
    double fKkalProd = 0;
};

extern TfNewMera *fNewMera;
