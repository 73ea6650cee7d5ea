#pragma once

#include "CatalogueData.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfNewProd;
}
class QKeyEvent;
class QLineEdit;

// The product editor. The opener hands over the group chooser's items and opens it on a new
// product (its values per 100 g may be preset) or on a stored one; the mode gives the caption.
// The fields show the product when the editor is shown; OK hands what they hold to the
// catalogue's statements to store, Отмена, Escape and the window's close button drop it.
// Opening returns Accepted when the product was stored or the product list must be painted
// anew (the product is gone).
class TfNewProd : public QDialog {
    Q_OBJECT
public:
    enum class TMode { New, Edit };
    static const QString CaptionNew;  // "Добавление нового продукта"
    static const QString CaptionEdit; // "Редактирование"

    explicit TfNewProd(QWidget *parent = nullptr);
    ~TfNewProd() override;

    // The group chooser's items and the key of the group to propose (-1 for none).
    void SetGroups(const QList<TGrupChoice> &groups, int selectedId);
    int OpenForNew(const TProduct &preset = {});
    // `listedKcal` is the product's kcal cell in the product list.
    int OpenForEdit(const TProduct &product, const QString &listedKcal);
    // Whether the Б/Ж/У panel is open (kept in the settings file).
    bool BZYPanelShown() const;

    void FormCreate();
    void FormShow();
    // OK.
    void ButCancelClick();
    // Отмена.
    void XiButton3Click();
    // Measures of the product.
    void XiButton1Click();
    void CBBZYClick();
    void Label5Click();
    // Key handlers: true when the key is used up (moved the focus or was refused).
    bool DBEdNaimKeyPress(QKeyEvent *event);
    bool DBEdKKalKeyPress(QKeyEvent *event);
    bool DBEdBKeyPress(QKeyEvent *event);
    bool DBEdZKeyPress(QKeyEvent *event);
    bool DBEdUKeyPress(QKeyEvent *event);
    bool DBEdUKeyDown(QKeyEvent *event);
    void DBEdKKalChange();
    void DBEdBChange();
    void DBEdZChange();
    void DBEdUChange();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int Open(TMode mode, const TProduct &product, const QString &listedKcal);
    // Shows the record in the fields.
    void LoadRecord();
    // Puts the fields' texts into the record (not the group); a number field that cannot be
    // read ends the handler with the conversion error.
    void UpdateRecord();
    void ApplyHeight();
    void CutNumber(QLineEdit *edit);

    TMode fMode = TMode::New;
    // The product as the editor was opened on it, and as it stands with the user's changes
    // taken over so far.
    TProduct fOpened;
    TProduct fRecord;
    // The user typed into the kcal field since the editor was shown.
    bool fKkalEdited = false;
    QString fListedKcal;
    std::unique_ptr<Ui::TfNewProd> m_ui;
};

extern TfNewProd *fNewProd;
