/*
 * Shows a products import preview and writes the import when the user confirms it. Open labels the
 * file with its encoding and separator, hands the plan to the model, sizes the window and runs it
 * modally. The two radio buttons choose whether names already in the catalogue are skipped or
 * updated, and each click recomputes the model, the summary and whether anything is left to write.
 * ButImportClick stores the writes for the current choice and accepts, and Open returns their
 * count.
 */
#include "UImport.h"
#include "ui_UImport.h"

#include "Guard.h"
#include "ListView.h"
#include "Numbers.h"
#include "ProductImport.h"
#include "UMessage.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace {

// Any encoding other than the two named ones falls through to UTF-8, so the label always gets a
// name.
QString EncodingText(TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf16:
        return QStringLiteral("UTF-16");
    case TTextEncoding::Cp1251:
        return QStringLiteral("Windows-1251");
    case TTextEncoding::Utf8:
        break;
    }
    return QStringLiteral("UTF-8");
}

QString SeparatorText(QChar separator)
{
    if (separator == QLatin1Char('\t'))
        return QStringLiteral("табуляция");
    // Any separator other than a tab is shown between guillemets, for example a semicolon as «;».
    return QStringLiteral("«") + separator + QStringLiteral("»");
}

} // namespace

TfImport::TfImport(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfImport>()), fModel(new TImportModel(this))
{
    m_ui->setupUi(this);
    ListView::Setup(m_ui->LVImport, fModel, {50, 200, 400, 60, 50, 50, 50, 140, 160}, true);
    ConnectGuarded(m_ui->RBPropustit, &QRadioButton::clicked, this, &TfImport::RBClick);
    ConnectGuarded(m_ui->RBObnovit, &QRadioButton::clicked, this, &TfImport::RBClick);
    ConnectGuarded(m_ui->ButImport, &QPushButton::clicked, this, &TfImport::ButImportClick);
    ConnectGuarded(m_ui->ButOtmena, &QPushButton::clicked, this, &QDialog::reject);
}

TfImport::~TfImport() = default;

int TfImport::Open(const TImportPlan &plan, const QString &fileName, const QRect &over)
{
    m_ui->LabFail->setText(
        QStringLiteral("Файл «%1»: кодировка %2, разделитель %3.")
            .arg(fileName, EncodingText(plan.encoding), SeparatorText(plan.separator)));
    fModel->SetPlan(plan, m_ui->RBObnovit->isChecked());
    // RBClick sets the summary and the import button for this plan. The radio choice left from the
    // previous opening still applies.
    RBClick();
    fWritten = 0;
    const QRect room = screen()->availableGeometry();
    // Wide enough for every column when the screen has the room.
    QTableView *list = m_ui->LVImport;
    // The header's length is the sum of the column widths. Adding the scroll bar and both frames
    // gives the width the table needs, and the dialog changes by the difference from the table's
    // current width. It is capped at 90% of the screen width and 80% of its height.
    const int columns = list->horizontalHeader()->length() +
                        list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
    resize(std::min(room.width() * 9 / 10, width() - list->width() + columns),
           std::min(room.height() * 4 / 5, sizeHint().height() * 2));
    CenterOver(this, over);
    m_ui->LVImport->setFocus();
    ListView::Select(m_ui->LVImport, 0);
    // A cancel or close returns 0, whatever fWritten holds.
    return exec() == QDialog::Accepted ? fWritten : 0;
}

void TfImport::RBClick()
{
    fModel->SetPlan(fModel->Plan(), m_ui->RBObnovit->isChecked());
    // A count of zero disables the import button and adds the note to the summary.
    const qsizetype writes = ImportWrites(fModel->Plan(), m_ui->RBObnovit->isChecked()).size();
    m_ui->LabItog->setText(fModel->Summary() +
                           (writes == 0 ? QStringLiteral(" Импортировать нечего.") : QString()));
    m_ui->ButImport->setEnabled(writes > 0);
}

void TfImport::ButImportClick()
{
    // The writes are computed again here, so they match the radio choice at the moment of the
    // click.
    const QList<TImportWrite> writes = ImportWrites(fModel->Plan(), m_ui->RBObnovit->isChecked());
    StoreImport(writes);
    fWritten = int(writes.size());
    accept();
}
