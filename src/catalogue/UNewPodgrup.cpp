#include "UNewPodgrup.h"
#include "ui_UNewPodgrup.h"

#include "CatalogueData.h"
#include "Guard.h"
#include "KeyPress.h"
#include "UMessage.h"
#include "WindowFrame.h"

TfNewPodgrup *fNewPodgrup = nullptr;

const QString TfNewPodgrup::CaptionNew = QStringLiteral("Добавление новой подгруппы");
const QString TfNewPodgrup::CaptionEdit = QStringLiteral("Редактирование подгруппы");

TfNewPodgrup::TfNewPodgrup(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfNewPodgrup>())
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setFixedSize(size());
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfNewPodgrup::ButOK1Click);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->EdPodgrup->installEventFilter(this);
}

TfNewPodgrup::~TfNewPodgrup() = default;

int TfNewPodgrup::OpenForNew(const GrupTree::TGrupPlace &place)
{
    fPlace = place;
    fChanged = false;
    setWindowTitle(CaptionNew);
    m_ui->EdPodgrup->clear();
    return exec();
}

int TfNewPodgrup::OpenForEdit(const GrupTree::TGrupPlace &place)
{
    fPlace = place;
    fChanged = false;
    setWindowTitle(CaptionEdit);
    m_ui->EdPodgrup->setText(place.name);
    return exec();
}

QString TfNewPodgrup::Name() const
{
    return m_ui->EdPodgrup->text();
}

void TfNewPodgrup::showEvent(QShowEvent *event)
{
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
    Guard([this] { FormShow(); });
}

void TfNewPodgrup::FormShow()
{
    const QList<TGrupRow> groups = TopGroups();
    if (!groups.isEmpty()) {
        m_ui->CBGrup->clear();
        m_ui->CBGrup->addItem(QStringLiteral("сделать верхним уровнем"), 0);
        for (const TGrupRow &g : groups)
            m_ui->CBGrup->addItem(g.name, g.id);
        m_ui->CBGrup->setCurrentIndex(-1);
    }
    if (fPlace.id >= 0) {
        const int at = m_ui->CBGrup->findData(fPlace.parentId != 0 ? fPlace.parentId : fPlace.id);
        if (at >= 0)
            m_ui->CBGrup->setCurrentIndex(at);
    }
    m_ui->EdPodgrup->setFocus();
}

void TfNewPodgrup::ButOK1Click()
{
    const QString name = m_ui->EdPodgrup->text();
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

    if (windowTitle() == CaptionEdit) {
        if (fPlace.id < 0 || (name == fPlace.name && target == fPlace.parentId)) {
            accept();
            return;
        }
        const int order = target != 0 ? fPlace.groupChildren.value(target, 0) : fPlace.nodeCount;
        ReplaceGrup(fPlace.id, name, order, target);
    } else {
        if (GrupNameExists(name)) {
            FMessage->ShowMessage(
                QStringLiteral("Группа продуктов с таким названием уже существует"), this);
            return;
        }
        InsertGrup(name, fPlace.groupChildren.value(target, fPlace.firstGroupChildren), target);
    }
    fChanged = true;
    accept();
}

bool TfNewPodgrup::EdPodgrupKeyDown(QKeyEvent *event)
{
    if (!IsEnter(event))
        return false;
    ButOK1Click();
    return true;
}

bool TfNewPodgrup::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (watched == m_ui->EdPodgrup && event->type() == QEvent::KeyPress)
            return EdPodgrupKeyDown(static_cast<QKeyEvent *>(event));
        return QDialog::eventFilter(watched, event);
    });
}
