/*
 * Edits a group's name and place on top of TGrupDialog, which supplies Opened, Name and Mode.
 * Prepare fills the chooser of parent groups only in edit mode, and only for a group without
 * subgroups. ButOK1Click checks the name, then inserts, renames or moves the group. It ends the
 * dialog with a TResult code that tells the caller which of these happened.
 */
#include "UNewGrup.h"
#include "ui_UNewGrup.h"

#include "CatalogueData.h"
#include "Guard.h"
#include "UMessage.h"

#include <QKeyEvent>

TfNewGrup *fNewGrup = nullptr;

const QString TfNewGrup::CaptionNew = QStringLiteral("Добавление новой группы");
const QString TfNewGrup::CaptionEdit = QStringLiteral("Редактирование группы");

TfNewGrup::TfNewGrup(QWidget *parent)
    : TGrupDialog(CaptionNew, CaptionEdit, parent), m_ui(std::make_unique<Ui::TfNewGrup>())
{
    m_ui->setupUi(this);
    Setup(m_ui->EdNewGrup, m_ui->ButOK);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &TfNewGrup::ButCancel1Click);
}

TfNewGrup::~TfNewGrup() = default;

void TfNewGrup::Prepare(TMode mode)
{
    // The chooser keeps what the last editing put there until the next editing.
    if (mode != TMode::Edit)
        return;
    // A group with subgroups cannot become a subgroup itself.
    const bool movable = Opened().childCount == 0;
    // A hidden chooser also tells ButOK1Click that this group can only be renamed.
    m_ui->CBGrup->setVisible(movable);
    m_ui->lab_grup->setVisible(movable);
    if (movable) {
        QComboBox *into = m_ui->CBGrup;
        into->clear();
        // The first item, with data -1, keeps the group at the top level. The other items are the
        // top groups except this one.
        into->addItem(QStringLiteral("нет"), -1);
        for (const TGrupRow &g : TopGroupsExcept(Opened().id))
            into->addItem(g.name, g.id);
        into->setCurrentIndex(0);
    }
}

void TfNewGrup::ButOK1Click()
{
    const GrupTree::TGrupPlace &place = Opened();
    const QString name = Name();
    const bool selected = place.id >= 0;
    if (name.trimmed().isEmpty()) {
        FMessage->ShowMessage(QStringLiteral("Укажите название группы продуктов"), this);
        return;
    }
    // The duplicate-name check runs only for a new or changed name, and only while the chooser is
    // hidden.
    if ((!selected || name != place.name) && GrupNameExists(name) && m_ui->CBGrup->isHidden()) {
        FMessage->ShowMessage(QStringLiteral("Группа продуктов с таким названием уже существует"),
                              this);
        return;
    }

    if (Mode() == TMode::New) {
        InsertGrup(name, place.nodeCount, 0);
        done(Accepted);
        return;
    }
    // Editing with no group selected stores nothing.
    if (!selected) {
        done(Unchanged);
        return;
    }
    // Gives -1 for an empty chooser or for «нет».
    const int target = m_ui->CBGrup->currentIndex() >= 0 ? m_ui->CBGrup->currentData().toInt() : -1;
    // With «нет» chosen, a changed name is stored as a rename and the same name ends as Unchanged.
    // For example, renaming "Фрукты" to "Ягоды" with «нет» ends as Renamed.
    if (m_ui->CBGrup->isHidden() || (target == -1 && name != place.name)) {
        RenameGrup(place.id, name);
        done(Renamed);
    } else if (target != -1) {
        // The group goes into the chosen group as its last subgroup.
        ReplaceGrup(place.id, name, place.groupChildren.value(target, 0), target);
        done(Moved);
    } else {
        done(Unchanged);
    }
}

void TfNewGrup::ButCancel1Click()
{
    done(CancelButton);
}

bool TfNewGrup::EdNewGrupKeyDown(QKeyEvent *event)
{
    return EnterIsOK(event);
}

bool TfNewGrup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->EdNewGrup && event->type() == QEvent::KeyPress)
        return GuardFilter([&] { return EdNewGrupKeyDown(static_cast<QKeyEvent *>(event)); });
    return TGrupDialog::eventFilter(watched, event);
}
