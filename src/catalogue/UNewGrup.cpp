#include "UNewGrup.h"
#include "ui_UNewGrup.h"

#include "CatalogueData.h"
#include "Guard.h"
#include "KeyPress.h"
#include "UMessage.h"
#include "WindowFrame.h"

TfNewGrup *fNewGrup = nullptr;

const QString TfNewGrup::CaptionNew = QStringLiteral("Добавление новой группы");
const QString TfNewGrup::CaptionEdit = QStringLiteral("Редактирование группы");

TfNewGrup::TfNewGrup(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfNewGrup>())
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setFixedSize(size());
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfNewGrup::ButOK1Click);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &TfNewGrup::ButCancel1Click);
    m_ui->EdNewGrup->installEventFilter(this);
}

TfNewGrup::~TfNewGrup() = default;

int TfNewGrup::OpenForNew(const GrupTree::TGrupPlace &place)
{
    fPlace = place;
    setWindowTitle(CaptionNew);
    m_ui->EdNewGrup->clear();
    return exec();
}

int TfNewGrup::OpenForEdit(const GrupTree::TGrupPlace &place)
{
    fPlace = place;
    setWindowTitle(CaptionEdit);
    // A group with subgroups cannot become a subgroup itself.
    const bool movable = place.childCount == 0;
    m_ui->CBGrup->setVisible(movable);
    m_ui->lab_grup->setVisible(movable);
    if (movable) {
        QComboBox *into = m_ui->CBGrup;
        into->clear();
        into->addItem(QStringLiteral("нет"), -1);
        for (const TGrupRow &g : TopGroupsExcept(place.id))
            into->addItem(g.name, g.id);
        into->setCurrentIndex(0);
    }
    m_ui->EdNewGrup->setText(place.name);
    return exec();
}

QString TfNewGrup::Name() const
{
    return m_ui->EdNewGrup->text();
}

void TfNewGrup::showEvent(QShowEvent *event)
{
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
    Guard([this] { FormShow(); });
}

void TfNewGrup::FormShow()
{
    m_ui->EdNewGrup->setFocus();
}

void TfNewGrup::ButOK1Click()
{
    const QString name = m_ui->EdNewGrup->text();
    const bool selected = fPlace.id >= 0;
    if (name.trimmed().isEmpty()) {
        FMessage->ShowMessage(QStringLiteral("Укажите название группы продуктов"), this);
        return;
    }
    if ((!selected || name != fPlace.name) && GrupNameExists(name) && m_ui->CBGrup->isHidden()) {
        FMessage->ShowMessage(QStringLiteral("Группа продуктов с таким названием уже существует"),
                              this);
        return;
    }

    if (windowTitle() == CaptionNew) {
        InsertGrup(name, fPlace.nodeCount, 0);
        done(Accepted);
        return;
    }
    if (!selected) {
        done(Unchanged);
        return;
    }
    const int target = m_ui->CBGrup->currentIndex() >= 0 ? m_ui->CBGrup->currentData().toInt() : -1;
    if (m_ui->CBGrup->isHidden() || (target == -1 && name != fPlace.name)) {
        RenameGrup(fPlace.id, name);
        done(Renamed);
    } else if (target != -1) {
        // The group goes into the chosen group as its last subgroup.
        ReplaceGrup(fPlace.id, name, fPlace.groupChildren.value(target, 0), target);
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
    if (!IsEnter(event))
        return false;
    ButOK1Click();
    return true;
}

bool TfNewGrup::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (watched == m_ui->EdNewGrup && event->type() == QEvent::KeyPress)
            return EdNewGrupKeyDown(static_cast<QKeyEvent *>(event));
        return QDialog::eventFilter(watched, event);
    });
}
