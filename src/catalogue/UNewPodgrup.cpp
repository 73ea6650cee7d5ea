/*
 * Edits a subgroup's name and the group it belongs to, on top of TGrupDialog, which supplies the
 * opened place, the mode, the name and the store calls. FormShow fills the group chooser and
 * proposes the opened node's group. ButOK1Click checks the choice and stores through ReplaceGrup
 * or InsertGrup. Prepare clears fChanged before each opening and only a store sets it, so
 * Changed() tells the opener whether the tree must be refreshed.
 */
#include "UNewPodgrup.h"
#include "ui_UNewPodgrup.h"

#include "CatalogueData.h"
#include "Guard.h"
#include "UMessage.h"

#include <QKeyEvent>

TfNewPodgrup *fNewPodgrup = nullptr;

const QString TfNewPodgrup::CaptionNew = QStringLiteral("Добавление новой подгруппы");
const QString TfNewPodgrup::CaptionEdit = QStringLiteral("Редактирование подгруппы");

TfNewPodgrup::TfNewPodgrup(QWidget *parent)
    : TGrupDialog(CaptionNew, CaptionEdit, parent), m_ui(std::make_unique<Ui::TfNewPodgrup>())
{
    m_ui->setupUi(this);
    Setup(m_ui->EdPodgrup, m_ui->ButOK);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfNewPodgrup::~TfNewPodgrup() = default;

void TfNewPodgrup::Prepare(TMode)
{
    fChanged = false;
}

void TfNewPodgrup::FormShow()
{
    const QList<TGrupRow> groups = TopGroups();
    if (!groups.isEmpty()) {
        m_ui->CBGrup->clear();
        // Item data 0 stands for no parent; ButOK1Click passes it as the target, which makes the
        // subgroup a top-level group.
        m_ui->CBGrup->addItem(QStringLiteral("сделать верхним уровнем"), 0);
        for (const TGrupRow &g : groups)
            m_ui->CBGrup->addItem(g.name, g.id);
        m_ui->CBGrup->setCurrentIndex(-1);
    }
    const GrupTree::TGrupPlace &place = Opened();
    if (place.id >= 0) {
        // For a subgroup this selects its parent group; for a top-level node (parentId 0) it
        // selects the node itself, so a new subgroup is proposed inside it.
        const int at = m_ui->CBGrup->findData(place.parentId != 0 ? place.parentId : place.id);
        if (at >= 0)
            m_ui->CBGrup->setCurrentIndex(at);
    }
    TGrupDialog::FormShow();
}

void TfNewPodgrup::ButOK1Click()
{
    const GrupTree::TGrupPlace &place = Opened();
    const QString name = Name();
    if (name.trimmed().isEmpty()) {
        FMessage->ShowMessage(QStringLiteral("Укажите название подгруппы продуктов"), this);
        return;
    }
    // Possible only for a node deeper than a subgroup, whose parent is no group to offer.
    if (m_ui->CBGrup->currentIndex() < 0) {
        FMessage->ShowMessage(QStringLiteral("Выберите группу, в состав которой включить "
                                             "подгруппу"),
                              this);
        return;
    }
    const int target = m_ui->CBGrup->currentData().toInt();

    if (Mode() == TMode::Edit) {
        // If nothing changed, or no node was opened, the dialog closes without storing, so
        // Changed() stays false.
        if (place.id < 0 || (name == place.name && target == place.parentId)) {
            accept();
            return;
        }
        // The order value comes from the place: the target group's child count (0 when the group
        // is not listed), or the node count when the subgroup becomes top level.
        const int order = target != 0 ? place.groupChildren.value(target, 0) : place.nodeCount;
        ReplaceGrup(place.id, name, order, target);
    } else {
        // Only a new subgroup's name is checked against existing group names; a rename is not
        // checked.
        if (GrupNameExists(name)) {
            FMessage->ShowMessage(
                QStringLiteral("Группа продуктов с таким названием уже существует"), this);
            return;
        }
        InsertGrup(name, place.groupChildren.value(target, place.firstGroupChildren), target);
    }
    fChanged = true;
    accept();
}

bool TfNewPodgrup::EdPodgrupKeyDown(QKeyEvent *event)
{
    return EnterIsOK(event);
}

bool TfNewPodgrup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->EdPodgrup && event->type() == QEvent::KeyPress)
        return GuardFilter([&] { return EdPodgrupKeyDown(static_cast<QKeyEvent *>(event)); });
    return TGrupDialog::eventFilter(watched, event);
}
