/*
 * Runs the diary's CSV export, PDF export and printing for a period the user picks. Each click
 * first calls ChoosePeriod, which shows the kept period dialog, reads the days and stops with a
 * message when the period holds nothing. The exports then ask for a file through a kept save
 * dialog. CSV bytes are written through QSaveFile. The PDF and the printout go through
 * PrintDocument, which lays the HTML out at 96 dpi and paints it page by page with a heading line
 * and a page number. Dialogs are children of `over`, found again by object name, so they keep
 * their state between uses.
 */
#include "DiaryPrint.h"

#include "DiaryExport.h"
#include "Errors.h"
#include "Guard.h"
#include "Numbers.h"
#include "UMessage.h"
#include "UPeriod.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QTextDocument>

namespace {

// The document is laid out in units of a 96 dpi page, whatever the screen's or the printer's
// resolution: the tables' lines and spacing then keep their sizes on paper.
constexpr double LayoutDpi = 96;

// A window of `over`, made on first use and kept with it, so that it remembers its state (the
// folder of the last file) from one use to the next.
template <typename W, typename Make> W *Kept(QWidget *over, const QString &name, Make make)
{
    // Only direct children are searched; the object name tells the kept windows apart.
    W *w = over->findChild<W *>(name, Qt::FindDirectChildrenOnly);
    if (!w) {
        // The maker parents the new window to `over`, so it lives and is deleted with it.
        w = make();
        w->setObjectName(name);
    }
    return w;
}

TfPeriod *Period(QWidget *over)
{
    return Kept<TfPeriod>(over, QStringLiteral("fPeriod"), [over] { return new TfPeriod(over); });
}

QFileDialog *SaveDialog(QWidget *over, const QString &suffix, const QString &filter)
{
    // The name includes the suffix, so "SDcsv" and "SDpdf" are separate dialogs that each remember
    // their own last folder.
    return Kept<QFileDialog>(over, QStringLiteral("SD") + suffix, [&] {
        auto *sd = new QFileDialog(over);
        sd->setAcceptMode(QFileDialog::AcceptSave);
        sd->setFileMode(QFileDialog::AnyFile);
        sd->setNameFilter(filter);
        sd->setDefaultSuffix(suffix);
        // The home folder is set only when the dialog is made; later uses start in the folder
        // chosen last time.
        sd->setDirectory(QDir::homePath());
        return sd;
    });
}

// The period the user chooses and the days in it that hold anything; nothing when the user
// cancelled or the period is empty, which is said.
struct TChosen {
    QDate first, last;
    QList<TDen> days;
    QString Heading() const { return QStringLiteral("Дневник питания ") + PeriodText(first, last); }
};
std::optional<TChosen> ChoosePeriod(QWidget *over, TfPeriod::TMode mode, const QDate &month)
{
    const auto period = Period(over)->Choose(mode, month, over);
    if (!period)
        return std::nullopt;
    // The first and second dates of the pair bound the period passed to ReadPeriod.
    TChosen chosen{period->first, period->second, ReadPeriod(period->first, period->second)};
    if (chosen.days.isEmpty()) {
        FMessage->ShowMessage(QStringLiteral("В дневнике ") +
                                  PeriodText(chosen.first, chosen.last) +
                                  QStringLiteral(" ничего не записано."),
                              over);
        return std::nullopt;
    }
    return chosen;
}

// The file the user chooses, named after the period at first; empty when cancelled.
QString ChooseFile(QWidget *over, const TChosen &chosen, const QString &suffix,
                   const QString &filter)
{
    QFileDialog *sd = SaveDialog(over, suffix, filter);
    sd->setWindowTitle(QStringLiteral("Экспорт в ") + suffix.toUpper());
    // The proposed name is the heading plus the suffix, "Дневник питания с dd.MM.yyyy по
    // dd.MM.yyyy.csv".
    sd->selectFile(chosen.Heading() + QLatin1Char('.') + suffix);
    // A cancelled dialog or an empty selection means no file.
    if (sd->exec() != QDialog::Accepted || sd->selectedFiles().isEmpty())
        return QString();
    return sd->selectedFiles().constFirst();
}

void Written(QWidget *over, const TChosen &chosen, const QString &file)
{
    FMessage->ShowMessage(QStringLiteral("Дневник ") + PeriodText(chosen.first, chosen.last) +
                              QStringLiteral(" записан в файл «") + QFileInfo(file).fileName() +
                              QStringLiteral("»."),
                          over);
}

void SetUpPage(QPrinter &printer, const QString &heading)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Margins are 15 mm left and right and 12 mm top and bottom.
    printer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    printer.setDocName(heading);
    printer.setCreator(QStringLiteral("Сытомир"));
}

} // namespace

void PrintDocument(QPrinter *printer, const QString &html, const QString &heading)
{
    QPainter painter;
    // When the painter cannot start, the message names the output file for a PDF, or the printer
    // otherwise.
    if (!painter.begin(printer)) {
        const QString file = printer->outputFileName();
        throw EAppError(file.isEmpty() ? QStringLiteral("Принтер не удалось подготовить к печати.")
                                       : QStringLiteral("Файл «%1» не записан.").arg(file));
    }
    // Example: at 1200 dpi the scale is 12.5, so one layout unit covers 12.5 printer dots.
    const double scale = printer->resolution() / LayoutDpi;
    painter.scale(scale, scale);
    // The printable rectangle is converted from printer pixels to layout units. A4 width minus the
    // margins is 180 mm, which is about 680 units.
    const QRectF area(QPointF(0, 0),
                      QSizeF(printer->pageLayout().paintRectPixels(printer->resolution()).size()) /
                          scale);
    // A device of the layout's resolution, so that the fonts' sizes in points come out the same
    // on every screen.
    QImage device(1, 1, QImage::Format_RGB32);
    // 96 / 0.0254 is about 3779.5, rounded to 3780 dots per metre.
    device.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
    device.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    QTextDocument doc;
    // The layout measures its fonts on the 96 dpi image, not on the screen or the printer.
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDefaultFont(font);
    doc.setHtml(html);
    const QFontMetricsF metrics(font, &device);
    // The painter resolves points at the printer's resolution, under the scale that already
    // turns layout units into its dots: the head and foot take the size in layout pixels.
    QFont pageFont(font);
    // 9 pt × 96 / 72 = 12 layout pixels. Under the painter's scale these become the same size as
    // the text of the layout.
    pageFont.setPixelSize(qRound(font.pointSizeF() * LayoutDpi / 72));
    // Two line heights are kept free at the top for the heading and at the bottom for the page
    // number.
    const double band = metrics.height() * 2;
    const QSizeF body(area.width(), area.height() - 2 * band);
    // The document paginates into the body height that remains between the two bands.
    doc.setPageSize(body);
    const int pages = doc.pageCount();
    QAbstractTextDocumentLayout::PaintContext context;
    // Text is painted black whatever the application palette is.
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int p = 0; p < pages; ++p) {
        // A new page is started before every page but the first.
        if (p > 0)
            printer->newPage();
        painter.setPen(Qt::black);
        painter.setFont(pageFont);
        painter.drawText(QRectF(0, 0, area.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, heading);
        // The rule sits 1.4 line heights down, under the heading and inside the top band.
        const double rule = metrics.height() * 1.4;
        painter.drawLine(QPointF(0, rule), QPointF(area.width(), rule));
        painter.drawText(
            QRectF(0, area.height() - metrics.height(), area.width(), metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("Страница ") + IntToStr(p + 1) + QStringLiteral(" из ") +
                IntToStr(pages));
        painter.save();
        // The layout is one tall column, and page p's slice starts at p × body height. The shift
        // moves that slice up to the top and then down by the band.
        painter.translate(0, band - p * body.height());
        // The clip is given in document coordinates, so only page p's slice is drawn; the context
        // and the painter both get it.
        context.clip = QRectF(0, p * body.height(), body.width(), body.height());
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        // Restoring drops the shift and the clip, so the next page's heading is drawn at the top
        // of the page.
        painter.restore();
    }
}

void ExportCsvClick(QWidget *over, const QDate &month)
{
    const std::optional<TChosen> chosen = ChoosePeriod(over, TfPeriod::Csv, month);
    if (!chosen)
        return;
    const QString file =
        ChooseFile(over, *chosen, QStringLiteral("csv"), QStringLiteral("Таблицы CSV (*.csv)"));
    if (file.isEmpty())
        return;
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    QSaveFile out(file);
    const QByteArray bytes = DiaryCsv(chosen->days);
    // A short write counts as a failure, just like a failed open or commit.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw EAppError(QStringLiteral("Файл «%1» не записан: %2").arg(file, out.errorString()));
    Written(over, *chosen, file);
}

void ExportPdfClick(QWidget *over, const QDate &month)
{
    const std::optional<TChosen> chosen = ChoosePeriod(over, TfPeriod::Pdf, month);
    if (!chosen)
        return;
    const QString file =
        ChooseFile(over, *chosen, QStringLiteral("pdf"), QStringLiteral("Документы PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    SetUpPage(printer, chosen->Heading());
    // When PrintDocument throws, Written is not reached, so no success message appears.
    PrintDocument(&printer, DiaryDocument(chosen->days, ReadNorma()), chosen->Heading());
    Written(over, *chosen, file);
}

void PrintClick(QWidget *over, const QDate &month)
{
    const std::optional<TChosen> chosen = ChoosePeriod(over, TfPeriod::Print, month);
    if (!chosen)
        return;
    // The HTML is built once and reused on every paint request the preview makes.
    const QString html = DiaryDocument(chosen->days, ReadNorma());
    QPrinter printer(QPrinter::HighResolution);
    SetUpPage(printer, chosen->Heading());
    QPrintPreviewDialog preview(&printer, over);
    preview.setObjectName(QStringLiteral("fPrintPreview"));
    preview.setWindowTitle(QStringLiteral("Печать: ") + chosen->Heading());
    // The lambda captures html and chosen by reference; both outlive the modal exec below, during
    // which all painting happens.
    ConnectGuarded(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&](QPrinter *target) { PrintDocument(target, html, chosen->Heading()); });
    const QRect room = over->screen()->availableGeometry();
    // The preview takes four fifths of the screen's available size.
    preview.resize(room.size() * 4 / 5);
    preview.exec();
}
