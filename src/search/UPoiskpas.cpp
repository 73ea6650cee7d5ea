/*
 * Runs the search dialog in three modes, kept as the ids of RG's buttons. The character mode
 * reopens a prefix search on every change of the box and shows its first hit. The word mode opens
 * a contains search on the first press of ButOK and steps hit by hit on later presses until the
 * text changes or the dialog closes. The list mode fills LVProd with every contains hit. Hits are
 * shown through the host.
 */
#include "UPoiskpas.h"
#include "ui_UPoiskpas.h"

#include "Guard.h"
#include "ListView.h"
#include "Numbers.h"
#include "Redraw.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QButtonGroup>

TfPoisk *fPoisk = nullptr;

const QString TfPoisk::CaptionStart = QStringLiteral("Начать поиск");
const QString TfPoisk::CaptionNext = QStringLiteral("Найти далее");

namespace {
// ButOKClick sets HeightList or HeightShort as it shows or hides the list; RGClick sets the Chosen
// heights when a mode is picked.
const int HeightList = 342;
const int HeightShort = 156;
const int HeightListChosen = 321;
const int HeightOtherChosen = 155;
} // namespace

TfPoisk::TfPoisk(IPoiskHost &host, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfPoisk>()), fHost(host),
      RG(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetHeight(HeightShort);
    // The ids equal the TMode values, so Mode() casts checkedId directly.
    RG->addButton(m_ui->RGItem0, ModeChars);
    RG->addButton(m_ui->RGItem1, ModeWord);
    RG->addButton(m_ui->RGItem2, ModeList);
    ListView::Setup(m_ui->LVProd,
                    {{QStringLiteral("Название"), 300},
                     {QStringLiteral("Ккал"), 87},
                     {QStringLiteral("Группа"), 0}},
                    false);
    // The hidden third column holds each row's group key, which LVProdDblClick reads back.
    m_ui->LVProd->setColumnHidden(2, true);
    m_ui->LVProd->hide();
    m_ui->Label2->hide();
    ConnectGuarded(m_ui->EdPoisk, &QLineEdit::textChanged, this, &TfPoisk::EdPoiskChange);
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &TfPoisk::ButOKClick);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &TfPoisk::ButCancelClick);
    ConnectGuarded(RG, &QButtonGroup::idClicked, this, &TfPoisk::RGClick);
    ConnectGuarded(m_ui->LVProd, &QTableWidget::cellDoubleClicked, this, &TfPoisk::LVProdDblClick);
}

TfPoisk::~TfPoisk() = default;

void TfPoisk::FormCreate()
{
    m_ui->RGItem1->setChecked(true);
}

void TfPoisk::ButPoiskClick()
{
    // Clearing a non-empty box emits textChanged, so EdPoiskChange resets the word search before
    // the dialog opens.
    m_ui->EdPoisk->clear();
    exec();
}

void TfPoisk::showEvent(QShowEvent *event)
{
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
    m_ui->EdPoisk->setFocus();
}

void TfPoisk::SetStep(TStep step)
{
    fStep = step;
    m_ui->ButOK->setText(step == TStep::Start ? CaptionStart : CaptionNext);
}

void TfPoisk::SetHeight(int height)
{
    setFixedSize(width(), height);
}

TfPoisk::TMode TfPoisk::Mode() const
{
    return static_cast<TMode>(RG->checkedId());
}

bool TfPoisk::ShowCurrent()
{
    if (!fCursor.HasRow())
        return false;
    return fHost.ShowProduct(fCursor.Row().idGrup, fCursor.Row().idProd);
}

void TfPoisk::EdPoiskChange()
{
    if (Mode() == ModeChars) {
        fCursor.Open(m_ui->EdPoisk->text(), TPoiskMatch::Prefix);
        ShowCurrent();
        return;
    }
    SetStep(TStep::Start);
}

void TfPoisk::ButOKClick()
{
    const QString text = m_ui->EdPoisk->text();
    if (Mode() == ModeList) {
        if (text.isEmpty())
            return;
        SetHeight(HeightList);
        m_ui->LVProd->show();
        m_ui->Label2->show();
        QTableWidget *list = m_ui->LVProd;
        TRedrawOff frozen(list);
        ListView::Clear(list);
        for (const TPoiskHit &hit : SearchProducts(text, TPoiskMatch::Contains))
            ListView::AddRow(list, hit.name, {FloatToStrOne(hit.kkal), IntToStr(hit.idGrup)},
                             hit.idProd);
        return;
    }
    SetHeight(HeightShort);
    m_ui->LVProd->hide();
    m_ui->Label2->hide();
    // The step is Start on the first press and after a text change or closing. With hits A and B,
    // the presses show A, then B, then B again, since Next keeps the last position.
    if (fStep != TStep::Next)
        fCursor.Open(text, TPoiskMatch::Contains);
    else
        fCursor.Next();
    // With no hit, or one the host cannot show, the caption stays and the next press opens the
    // search anew.
    if (ShowCurrent())
        SetStep(TStep::Next);
}

void TfPoisk::ButCancelClick()
{
    close();
}

void TfPoisk::done(int result)
{
    // The Cancel button, Escape and the window's close box all end in done, so each of them resets
    // the step.
    Guard([this] { FormClose(); });
    QDialog::done(result);
}

void TfPoisk::FormClose()
{
    SetStep(TStep::Start);
}

void TfPoisk::RGClick()
{
    SetHeight(Mode() == ModeList ? HeightListChosen : HeightOtherChosen);
}

void TfPoisk::LVProdDblClick()
{
    const int row = ListView::Selected(m_ui->LVProd);
    if (row < 0)
        return;
    fHost.ShowProduct(ListView::SubItem(m_ui->LVProd, row, 1).toInt(),
                      ListView::Data(m_ui->LVProd, row).toInt());
}
