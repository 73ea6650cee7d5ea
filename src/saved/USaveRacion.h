#pragma once

#include "Ration.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfSaveRacion;
}
class QKeyEvent;
class QMenu;

// Saves the current ration under a name, or loads, previews and deletes saved rations. The
// opening button sets the mode, and the mode gives the caption.
class TfSaveRacion : public QDialog {
    Q_OBJECT
public:
    enum class TMode { Save, Load };

    TfSaveRacion(TRation &ration, QWidget *parent = nullptr);
    ~TfSaveRacion() override;

    // The ration buttons that open the dialog: "Сохранить как", "Сохранить " (also run by
    // the close guard) and "Загрузить".
    void ButSaveClick();
    void ButSaveKakClick();
    void ButLoadClick();

    // Where the opening button puts the tree (designed pixels): over the name field in load
    // mode, over the deletion hint in save mode.
    void PlaceTree(int top, int height);
    // The mode "Да" and the tree work in, with its caption.
    void SetMode(TMode mode);
    // The outer rectangle the dialog had when last shown, or would have when shown now.
    QRect LastRect();

    void FormShow();
    void TVSaveRacClick();
    void ButDaClick();
    void TVSaveRacDblClick();
    void TVSaveRacKeyDown(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    // Enter presses "Да", the dialog's default button, unless the focus is on "Нет".
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Save();
    void Load();

    // The selected saved ration's row; -1 for none.
    int SelectedRow() const;

    std::unique_ptr<Ui::TfSaveRacion> m_ui;
    TRation &fRation;
    class TSavedListModel *fSaved;
    // The composition preview of the clicked saved ration.
    QMenu *PMSostav;
    TMode fMode = TMode::Save;
    bool fEverShown = false;
};

extern TfSaveRacion *fSaveRacion;
