/*
 * A dialog that saves the current ration under a name or loads one of the saved rations, in the
 * mode set by the opening button. Each opening places the tree, sets the mode and runs exec(); the
 * show event centres the dialog, fills the list and proposes a name. "Да", Enter and a double
 * click go through ButDaClick to Save or Load, which call the functions of SavedRations and then
 * change fRation. A click on a row previews its entries in a popup menu, and Delete in load mode
 * deletes the selected ration from the database and the list.
 */
#include "USaveRacion.h"
#include "ui_USaveRacion.h"

#include "DesignScale.h"
#include "Guard.h"
#include "KeyPress.h"
#include "ListView.h"
#include "Look.h"
#include "Numbers.h"
#include "SavedModel.h"
#include "SavedRations.h"
#include "UDM.h"
#include "UDialog.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>

// The dialog's one global instance pointer, declared extern in the header.
TfSaveRacion *fSaveRacion = nullptr;

namespace {
const QString SaveCaption = QStringLiteral("Сохранить рацион как");
const QString LoadCaption = QStringLiteral("Загрузить рацион");
} // namespace

TfSaveRacion::TfSaveRacion(TRation &ration, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfSaveRacion>()), fRation(ration),
      fSaved(new TSavedListModel(this)), PMSostav(new QMenu(this))
{
    m_ui->setupUi(this);
    ScaleDesign(this);
    FixedDialogFrame(this);
    setFixedSize(size());
    PMSostav->setObjectName(QStringLiteral("PMSostav"));
    // A placeholder entry; each row click clears the menu and fills it with the preview lines.
    PMSostav->addAction(QStringLiteral("dsd"));

    m_ui->TVSaveRac->setModel(fSaved);
    // Every row is one line of the same font: the view need not measure each of them.
    m_ui->TVSaveRac->setUniformRowHeights(true);
    // The selected ration stays marked while the focus is in the name field.
    KeepSelectionColours(m_ui->TVSaveRac);

    ConnectGuarded(m_ui->TVSaveRac, &QAbstractItemView::clicked, this,
                   &TfSaveRacion::TVSaveRacClick);
    ConnectGuarded(m_ui->TVSaveRac, &QAbstractItemView::doubleClicked, this,
                   &TfSaveRacion::TVSaveRacDblClick);
    ConnectGuarded(m_ui->ButDa, &QPushButton::clicked, this, &TfSaveRacion::ButDaClick);
    ConnectGuarded(m_ui->ButNo, &QPushButton::clicked, this, &QDialog::reject);
    // The filter lets the dialog see the tree's key presses, for Delete.
    m_ui->TVSaveRac->installEventFilter(this);
}

TfSaveRacion::~TfSaveRacion() = default;

void TfSaveRacion::ButSaveClick()
{
    // Save mode from this button puts the tree at designed top 64 with height 145; "Сохранить как"
    // uses 74 and load mode 16 with height 173.
    PlaceTree(64, 145);
    SetMode(TMode::Save);
    exec();
}

void TfSaveRacion::ButSaveKakClick()
{
    if (fRation.IsEmpty()) {
        // Before the first show LastRect gives the rectangle the dialog would have, centred over
        // the main window.
        FMessage->ShowMessage(QStringLiteral("Пустой рацион сохранить нельзя"), LastRect());
        return;
    }
    // The current saved ration may have been deleted in this dialog; rows written under its
    // key would never be listed again.
    if (fRation.IdRac() > -1 && !SavedRacionExists(fRation.IdRac()))
        fRation.Forget();
    // Only a ration without a saved key opens the dialog; one with a key that still exists is
    // rewritten in place with no questions.
    if (fRation.IdRac() <= -1) {
        PlaceTree(74, 145);
        SetMode(TMode::Save);
        exec();
        return;
    }
    RewriteRacion(fRation.IdRac(), fRation.Items());
    fRation.MarkSaved();
}

void TfSaveRacion::ButLoadClick()
{
    PlaceTree(16, 173);
    SetMode(TMode::Load);
    // Unsaved changes stay unsaved until a ration is really loaded over them.
    exec();
}

void TfSaveRacion::PlaceTree(int top, int height)
{
    // As wide as the deletion hint under it, which is wider than the design's tree.
    m_ui->TVSaveRac->setGeometry(Scaled(QRect(16, top, 418, height)));
}

void TfSaveRacion::SetMode(TMode mode)
{
    fMode = mode;
    setWindowTitle(mode == TMode::Save ? SaveCaption : LoadCaption);
}

QRect TfSaveRacion::LastRect()
{
    // Once shown, the real frame is used; otherwise the size grown by the frame margins is centred
    // over the parent's outer rectangle.
    if (fEverShown)
        return frameGeometry();
    QRect rect(QPoint(), size().grownBy(FrameMargins(this)));
    const QRect main = OuterRect(parentWidget());
    rect.moveTo(CenterCoord(main.left(), main.width(), rect.width()),
                CenterCoord(main.top(), main.height(), rect.height()));
    return rect;
}

void TfSaveRacion::showEvent(QShowEvent *event)
{
    // Centring comes before the base show event, so the dialog appears already in place.
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
    fEverShown = true;
    Guard([this] { FormShow(); });
}

void TfSaveRacion::keyPressEvent(QKeyEvent *event)
{
    // The buttons are drawn as plain ones, none marked as the default, so Qt would press none.
    if (IsEnter(event) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        (focusWidget() == m_ui->ButNo ? m_ui->ButNo : m_ui->ButDa)->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfSaveRacion::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (watched == m_ui->TVSaveRac && event->type() == QEvent::KeyPress)
            TVSaveRacKeyDown(static_cast<QKeyEvent *>(event));
        // The base filter's answer is returned, so the tree still receives the key after
        // TVSaveRacKeyDown has seen it.
        return QDialog::eventFilter(watched, event);
    });
}

int TfSaveRacion::SelectedRow() const
{
    return ListView::Selected(m_ui->TVSaveRac);
}

void TfSaveRacion::FormShow()
{
    QTreeView *tree = m_ui->TVSaveRac;
    const QList<TSavedRacion> listed = ListSavedRations();
    fSaved->SetRows(listed);
    // The list is read anew at every show, so rations deleted or added since the last opening show
    // as they are now.
    m_ui->EdNaimRac->setText(ProposeRacionName(listed, fRation.IdRac(), m_ui->EdNaimRac->text(),
                                               QDateTime::currentDateTime()));
    // The first row becomes current only when there is one; an empty list leaves no current index.
    if (!listed.isEmpty())
        tree->setCurrentIndex(fSaved->index(0, 0));
    // In load mode the name field lies hidden under the tree.
    if (fMode == TMode::Load)
        tree->setFocus();
    else
        m_ui->EdNaimRac->setFocus();
}

void TfSaveRacion::TVSaveRacClick()
{
    QTreeView *tree = m_ui->TVSaveRac;
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    const TSavedRacion &saved = fSaved->At(selected);
    m_ui->EdNaimRac->setText(saved.name);

    // The popup's anchor lies on the clicked row's top, just right of the name's text, the focus
    // frame margin plus one pixel in from the row's left edge.
    const QRect row = tree->visualRect(fSaved->index(selected, 0));
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const QPoint anchor = tree->viewport()->mapToGlobal(
        QPoint(row.left() + margin + tree->fontMetrics().horizontalAdvance(saved.name), row.top()));

    const QStringList lines = SostavLines(saved.id);
    // A ration without entries shows no popup, though its name is still put into the field.
    if (lines.isEmpty())
        return;
    PMSostav->clear();
    for (const QString &line : lines)
        PMSostav->addAction(line);
    PMSostav->popup(anchor);
}

void TfSaveRacion::ButDaClick()
{
    if (fMode == TMode::Save)
        Save();
    else
        Load();
}

void TfSaveRacion::Save()
{
    const QString name = m_ui->EdNaimRac->text();
    // An empty name keeps the dialog open with the focus back in the field.
    if (name.isEmpty()) {
        m_ui->EdNaimRac->setFocus();
        FMessage->ShowMessage(QStringLiteral("Запишите название рациона"), this);
        return;
    }
    // An existing name asks before overwriting; a declined overwrite leaves the ration as it was,
    // and the dialog closes either way.
    if (const std::optional<qint32> id = FindSavedRacion(name)) {
        if (fDialog->Ask(QStringLiteral("Рацион с таким названием уже существует, перезаписать?"),
                         this)) {
            RewriteRacion(*id, fRation.Items());
            fRation.SetCurrent(*id, name);
        }
    } else {
        fRation.SetCurrent(SaveNewRacion(name, fRation.Items()), name);
    }
    accept();
}

void TfSaveRacion::Load()
{
    const int selected = SelectedRow();
    // With no row selected, "Да" just closes the dialog.
    if (selected < 0) {
        accept();
        return;
    }
    const TSavedRacion saved = fSaved->At(selected);
    // Only a ration with entries asks before being replaced; declining closes the dialog with
    // reject().
    if (!fRation.IsEmpty()) {
        if (!fDialog->Ask(QStringLiteral("Загрузка рациона очистит текущий, продолжить загрузку?"),
                          this)) {
            reject();
            return;
        }
        LetGoOfSavedRacion(fRation);
    }
    const qint32 id = saved.id;
    {
        // One read transaction for the rows and the repaint's look-ups of every name: the engine
        // then locks and checks the file once instead of once per statement.
        TTransaction t(DM->ADOTrans);
        TArraySave items;
        LoadRacion(id, items);
        fRation.Load(id, saved.name, items);
        t.Commit();
    }
    accept();
}

void TfSaveRacion::TVSaveRacDblClick()
{
    if (SelectedRow() >= 0)
        ButDaClick();
}

void TfSaveRacion::TVSaveRacKeyDown(QKeyEvent *event)
{
    const int selected = SelectedRow();
    // Delete acts only in load mode and on a selected row; other keys and modes pass untouched.
    if (fMode != TMode::Load || event->key() != Qt::Key_Delete || selected < 0)
        return;
    // The database rows go first, then the model row, so the list never shows a ration that is
    // already deleted.
    DeleteSavedRacion(fSaved->At(selected).id);
    fSaved->RemoveRow(selected);
}
