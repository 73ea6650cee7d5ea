#include "USaveRacion.h"
#include "ui_USaveRacion.h"

#include "Guard.h"
#include "Look.h"
#include "Numbers.h"
#include "SavedRations.h"
#include "UDM.h"
#include "UDialog.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>

TfSaveRacion *fSaveRacion = nullptr;

namespace {
const QString SaveCaption = QStringLiteral("Сохранить рацион как");
const QString LoadCaption = QStringLiteral("Загрузить рацион");
} // namespace

TfSaveRacion::TfSaveRacion(TRation &ration, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfSaveRacion>()), fRation(ration),
      PMSostav(new QMenu(this))
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setFixedSize(size());
    PMSostav->setObjectName(QStringLiteral("PMSostav"));
    PMSostav->addAction(QStringLiteral("dsd"));

    // The selected ration stays marked while the focus is in the name field.
    KeepSelectionColours(m_ui->TVSaveRac);

    ConnectGuarded(m_ui->TVSaveRac, &QTreeWidget::itemClicked, this, &TfSaveRacion::TVSaveRacClick);
    ConnectGuarded(m_ui->TVSaveRac, &QTreeWidget::itemDoubleClicked, this,
                   &TfSaveRacion::TVSaveRacDblClick);
    ConnectGuarded(m_ui->ButDa, &QPushButton::clicked, this, &TfSaveRacion::ButDaClick);
    ConnectGuarded(m_ui->ButNo, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->TVSaveRac->installEventFilter(this);
}

TfSaveRacion::~TfSaveRacion() = default;

void TfSaveRacion::ButSaveClick()
{
    PlaceTree(64, 145);
    SetMode(TMode::Save);
    exec();
}

void TfSaveRacion::ButSaveKakClick()
{
    if (fRation.IsEmpty()) {
        FMessage->ShowMessage(QStringLiteral("Пустой рацион сохранить нельзя"), LastRect());
        return;
    }
    // The current saved ration may have been deleted in this dialog; rows written under its
    // key would never be listed again.
    if (fRation.IdRac() > -1 && !SavedRacionExists(fRation.IdRac()))
        fRation.Forget();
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
    m_ui->TVSaveRac->setGeometry(16, top, 418, height);
}

void TfSaveRacion::SetMode(TMode mode)
{
    fMode = mode;
    setWindowTitle(mode == TMode::Save ? SaveCaption : LoadCaption);
}

QRect TfSaveRacion::LastRect()
{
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
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
    fEverShown = true;
    Guard([this] { FormShow(); });
}

bool TfSaveRacion::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (watched == m_ui->TVSaveRac && event->type() == QEvent::KeyPress)
            TVSaveRacKeyDown(static_cast<QKeyEvent *>(event));
        return QDialog::eventFilter(watched, event);
    });
}

void TfSaveRacion::FormShow()
{
    QTreeWidget *tree = m_ui->TVSaveRac;
    tree->clear();
    const QList<TSavedRacion> listed = ListSavedRations();
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(listed.size());
    for (const TSavedRacion &r : listed) {
        auto *node = new QTreeWidgetItem(QStringList{r.name});
        node->setData(0, Qt::UserRole, r.id);
        nodes.append(node);
    }
    tree->addTopLevelItems(nodes);
    m_ui->EdNaimRac->setText(ProposeRacionName(listed, fRation.IdRac(), m_ui->EdNaimRac->text(),
                                               QDateTime::currentDateTime()));
    if (!nodes.isEmpty())
        tree->setCurrentItem(nodes.first());
    // In load mode the name field lies hidden under the tree.
    if (fMode == TMode::Load)
        tree->setFocus();
    else
        m_ui->EdNaimRac->setFocus();
}

void TfSaveRacion::TVSaveRacClick()
{
    QTreeWidget *tree = m_ui->TVSaveRac;
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *node = selected.first();
    m_ui->EdNaimRac->setText(node->text(0));

    const QRect row = tree->visualItemRect(node);
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const QPoint anchor = tree->viewport()->mapToGlobal(QPoint(
        row.left() + margin + tree->fontMetrics().horizontalAdvance(node->text(0)), row.top()));

    const QStringList lines = SostavLines(node->data(0, Qt::UserRole).toInt());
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
    if (name.isEmpty()) {
        m_ui->EdNaimRac->setFocus();
        FMessage->ShowMessage(QStringLiteral("Запишите название рациона"), this);
        return;
    }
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
    const QList<QTreeWidgetItem *> selected = m_ui->TVSaveRac->selectedItems();
    if (selected.isEmpty()) {
        accept();
        return;
    }
    const QTreeWidgetItem *node = selected.first();
    if (!fRation.IsEmpty()) {
        if (!fDialog->Ask(QStringLiteral("Загрузка рациона очистит текущий, продолжить загрузку?"),
                          this)) {
            reject();
            return;
        }
        LetGoOfSavedRacion(fRation);
    }
    const qint32 id = node->data(0, Qt::UserRole).toInt();
    {
        // One read transaction for the rows and the repaint's look-ups of every name: the engine
        // then locks and checks the file once instead of once per statement.
        TTransaction t(DM->ADOTrans);
        TArraySave items;
        LoadRacion(id, items);
        fRation.Load(id, node->text(0), items);
        t.Commit();
    }
    accept();
}

void TfSaveRacion::TVSaveRacDblClick()
{
    if (!m_ui->TVSaveRac->selectedItems().isEmpty())
        ButDaClick();
}

void TfSaveRacion::TVSaveRacKeyDown(QKeyEvent *event)
{
    const QList<QTreeWidgetItem *> selected = m_ui->TVSaveRac->selectedItems();
    if (fMode != TMode::Load || event->key() != Qt::Key_Delete || selected.isEmpty())
        return;
    QTreeWidgetItem *node = selected.first();
    DeleteSavedRacion(node->data(0, Qt::UserRole).toInt());
    delete node;
}
