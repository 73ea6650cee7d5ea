/*
 * Lets callers work on a spreadsheet in the office through Qt types, as TCalcDoc over a UNO
 * component kept in TImpl. LoadDocument loads the component and checks that it is a spreadsheet.
 * It takes the first sheet and a UNO locale from QLocale(), and hands all three to TCalcDoc. Each
 * method wraps its office calls in Guarded. Addresses are checked by RangeAddress before the
 * office reads them, and a ';'-joined list becomes one SheetCellRanges container, so a single
 * property call formats all the ranges. The destructor closes the component without saving, and
 * Look reads a cell's content and formatting back.
 */
#include "CalcDoc.h"

#include "Uno.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

using namespace com::sun::star;
using namespace Uno;
using com::sun::star::uno::UNO_QUERY_THROW;

namespace {

// "B4" → column 1, row 3 (both from 0).
bool ParseCell(const QString &cell, sal_Int32 &column, sal_Int32 &row)
{
    // Only upper-case letters, one to three of them, and one to seven digits are taken; "b4" and
    // "B4 " differ in that trimming saves only the second.
    static const QRegularExpression re(QStringLiteral("^([A-Z]{1,3})([0-9]{1,7})$"));
    const QRegularExpressionMatch m = re.match(cell.trimmed());
    if (!m.hasMatch())
        return false;
    column = 0;
    for (QChar c : m.captured(1))
        column = column * 26 + (c.unicode() - 'A' + 1);
    column -= 1;
    row = m.captured(2).toInt() - 1;
    // Row "0" gives -1 and the cell is refused.
    return row >= 0;
}

table::CellRangeAddress RangeAddress(const QString &range)
{
    table::CellRangeAddress a;
    // Every address refers to the first sheet, matching the sheet LoadDocument takes.
    a.Sheet = 0;
    const QStringList ends = range.split(QLatin1Char(':'));
    // A single cell is both start and end; "B4:I9" gives start (1,3) and end (8,8), while
    // "A1:B2:C3" or an empty string throws.
    const QString last = ends.size() == 2 ? ends[1] : ends[0];
    if (ends.size() > 2 || !ParseCell(ends[0], a.StartColumn, a.StartRow) ||
        !ParseCell(last, a.EndColumn, a.EndRow))
        throw EOfficeError(QStringLiteral("Неверный адрес ячеек «%1».").arg(range));
    return a;
}

table::BorderLine2 ThinLine()
{
    table::BorderLine2 line;
    line.Color = 0;
    line.LineStyle = table::BorderLineStyle::SOLID;
    // Widths are in hundredths of a millimetre.
    line.OuterLineWidth = 26; // 0.75 pt, Excel's thin line
    line.LineWidth = 26;
    return line;
}

bool HasLine(const Any &value)
{
    table::BorderLine2 line;
    // Only a solid line with some width counts, so a dashed or zero-width edge reads as no line.
    return (value >>= line) && line.LineStyle == table::BorderLineStyle::SOLID &&
           (line.OuterLineWidth > 0 || line.LineWidth > 0);
}

lang::Locale OfficeLocale(const QLocale &locale)
{
    lang::Locale l;
    // The C locale has no territory code, so it is mapped to en-US; any other locale passes its
    // language and territory codes.
    if (locale.language() == QLocale::C) {
        l.Language = U("en");
        l.Country = U("US");
    } else {
        l.Language = U(QLocale::languageToCode(locale.language()));
        l.Country = U(QLocale::territoryToCode(locale.territory()));
    }
    return l;
}

} // namespace

struct TCalcDoc::TImpl {
    Reference<lang::XComponent> component;
    Reference<table::XCellRange> sheet;
    lang::Locale locale;

    Reference<table::XCellRange> Range(const QString &range) const
    {
        // The result is dropped; only the throw on a bad address matters.
        RangeAddress(range); // refuse what the office would misread
        return sheet->getCellRangeByName(U(range));
    }

    // One property set over every listed range: one range itself, several through a range
    // container of the document.
    Reference<beans::XPropertySet> Ranges(const QString &ranges) const
    {
        const QStringList list = ranges.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // A single range skips the container; an empty or all-';' string takes the container path
        // with no addresses.
        if (list.size() == 1)
            return Reference<beans::XPropertySet>(Range(list[0]), UNO_QUERY_THROW);
        Sequence<table::CellRangeAddress> addresses(list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            addresses.getArray()[i] = RangeAddress(list[i]);
        Reference<lang::XMultiServiceFactory> factory(component, UNO_QUERY_THROW);
        Reference<sheet::XSheetCellRangeContainer> container(
            factory->createInstance(U("com.sun.star.sheet.SheetCellRanges")), UNO_QUERY_THROW);
        // false keeps the listed ranges as given instead of merging them.
        container->addRangeAddresses(addresses, false);
        return Reference<beans::XPropertySet>(container, UNO_QUERY_THROW);
    }

    void SetProperties(const QString &ranges, const Sequence<OUString> &names,
                       const Sequence<Any> &values) const
    {
        Reference<beans::XMultiPropertySet>(Ranges(ranges), UNO_QUERY_THROW)
            ->setPropertyValues(names, values);
    }
};

TCalcDoc::TCalcDoc(std::unique_ptr<TImpl> impl) : d(std::move(impl)) {}

TCalcDoc::~TCalcDoc()
{
    try {
        // A plain query: a component without XCloseable is disposed instead, and an empty
        // reference does nothing.
        Reference<util::XCloseable> closeable(d->component, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else if (d->component.is())
            d->component->dispose();
    } catch (const uno::Exception &) {
        // An office that is gone has nothing left to close.
    }
}

void TCalcDoc::SetValues(const QString &range, const QList<QVariantList> &rows)
{
    Guarded([&] {
        Sequence<Sequence<Any>> data(rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            Sequence<Any> row(rows[r].size());
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const QVariant &v = rows[r][c];
                if (v.typeId() == QMetaType::QString)
                    row.getArray()[c] <<= U(v.toString());
                else if (!v.isNull())
                    row.getArray()[c] <<= v.toDouble();
            }
            data.getArray()[r] = row;
        }
        Reference<sheet::XCellRangeData>(d->Range(range), UNO_QUERY_THROW)->setDataArray(data);
    });
}

void TCalcDoc::SetNumberFormat(const QString &ranges, const QString &code)
{
    Guarded([&] {
        Reference<util::XNumberFormats> formats =
            Reference<util::XNumberFormatsSupplier>(d->component, UNO_QUERY_THROW)
                ->getNumberFormats();
        // A code already known in the document's locale is reused; -1 means it is unknown, and it
        // is added under that locale.
        sal_Int32 key = formats->queryKey(U(code), d->locale, false);
        if (key < 0)
            key = formats->addNew(U(code), d->locale);
        d->Ranges(ranges)->setPropertyValue(U("NumberFormat"), Any(key));
    });
}

void TCalcDoc::SetBorders(const QString &ranges, Borders borders)
{
    Guarded([&] {
        table::TableBorder2 b;
        // Outer edges and inner vertical lines are always set.
        b.TopLine = b.BottomLine = b.LeftLine = b.RightLine = b.VerticalLine = ThinLine();
        b.IsTopLineValid = b.IsBottomLineValid = b.IsLeftLineValid = b.IsRightLineValid =
            b.IsVerticalLineValid = true;
        if (borders == FullGrid) {
            // Only FullGrid marks the inner horizontal line valid; FrameAndVerticals leaves those
            // lines as they are.
            b.HorizontalLine = ThinLine();
            b.IsHorizontalLineValid = true;
        }
        d->Ranges(ranges)->setPropertyValue(U("TableBorder2"), Any(b));
    });
}

void TCalcDoc::SetFont(const QString &ranges, int color, bool bold)
{
    Guarded([&] {
        const auto names = Seq<OUString>({U("CharColor"), U("CharWeight")});
        const auto values =
            Seq<Any>({Any(sal_Int32(color)),
                      Any(float(bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL))});
        d->SetProperties(ranges, names, values);
    });
}

void TCalcDoc::SetFontHeight(const QString &ranges, double points)
{
    Guarded([&] { d->Ranges(ranges)->setPropertyValue(U("CharHeight"), Any(float(points))); });
}

void TCalcDoc::SetFill(const QString &ranges, int color)
{
    Guarded([&] {
        const auto names = Seq<OUString>({U("IsCellBackgroundTransparent"), U("CellBackColor")});
        // A negative colour turns on transparency; the colour value is passed along as well.
        const auto values = Seq<Any>({Any(color < 0), Any(sal_Int32(color))});
        d->SetProperties(ranges, names, values);
    });
}

void TCalcDoc::SetAlignment(const QString &ranges, Align align)
{
    Guarded([&] {
        // Any value other than Left or Centre aligns right.
        const table::CellHoriJustify justify = align == Left     ? table::CellHoriJustify_LEFT
                                               : align == Centre ? table::CellHoriJustify_CENTER
                                                                 : table::CellHoriJustify_RIGHT;
        d->Ranges(ranges)->setPropertyValue(U("HoriJustify"), Any(justify));
    });
}

void TCalcDoc::ClearContents(const QString &ranges)
{
    Guarded([&] {
        Reference<sheet::XSheetOperation>(d->Ranges(ranges), UNO_QUERY_THROW)
            ->clearContents(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME |
                            sheet::CellFlags::STRING | sheet::CellFlags::FORMULA);
    });
}

void TCalcDoc::SetColumnWidths(const QList<double> &millimetres)
{
    Guarded([&] {
        Reference<container::XIndexAccess> columns(
            Reference<table::XColumnRowRange>(d->sheet, UNO_QUERY_THROW)->getColumns(),
            UNO_QUERY_THROW);
        for (qsizetype i = 0; i < millimetres.size(); ++i)
            Reference<beans::XPropertySet>(columns->getByIndex(sal_Int32(i)), UNO_QUERY_THROW)
                ->setPropertyValue(U("Width"), Any(sal_Int32(millimetres[i] * 100)));
    });
}

void TCalcDoc::SetPageA4()
{
    Guarded([&] {
        Reference<container::XNameAccess> families =
            Reference<style::XStyleFamiliesSupplier>(d->component, UNO_QUERY_THROW)
                ->getStyleFamilies();
        Reference<container::XNameAccess> pages(families->getByName(U("PageStyles")),
                                                UNO_QUERY_THROW);
        Reference<beans::XMultiPropertySet> page(pages->getByName(U("Default")), UNO_QUERY_THROW);
        const auto names = Seq<OUString>({U("BottomMargin"), U("FooterIsOn"), U("HeaderIsOn"),
                                          U("Height"), U("IsLandscape"), U("LeftMargin"),
                                          U("RightMargin"), U("TopMargin"), U("Width")});
        // Sizes are in hundredths of a millimetre: 29700 × 21000 is 297 × 210 mm, and 1000 is a 10
        // mm margin.
        const auto values =
            Seq<Any>({Any(sal_Int32(1000)), Any(false), Any(false), Any(sal_Int32(29700)),
                      Any(false), Any(sal_Int32(1000)), Any(sal_Int32(1000)), Any(sal_Int32(1000)),
                      Any(sal_Int32(21000))});
        page->setPropertyValues(names, values);
    });
}

void TCalcDoc::SetSheetName(const QString &name)
{
    Guarded([&] { Reference<container::XNamed>(d->sheet, UNO_QUERY_THROW)->setName(U(name)); });
}

void TCalcDoc::StoreAsExcel97(const QString &file)
{
    Guarded([&] {
        const auto args = Seq<beans::PropertyValue>(
            {Property("FilterName", Any(U("MS Excel 97"))), Property("Overwrite", Any(true))});
        try {
            // storeToURL writes a copy; the document keeps its own location.
            Reference<frame::XStorable>(d->component, UNO_QUERY_THROW)
                ->storeToURL(FileUrl(file), args);
        } catch (const io::IOException &) {
            // The office's own text here is an internal error code.
            throw EOfficeError(QStringLiteral("Файл %1 не записан: он открыт в другой "
                                              "программе или папка недоступна.")
                                   .arg(QDir::toNativeSeparators(file)));
        }
    });
}

TCellLook TCalcDoc::Look(const QString &cell)
{
    return Guarded([&] {
        TCellLook look;
        // Only the top-left cell of the range is read, so "B4:C5" reads B4.
        Reference<table::XCell> c(d->Range(cell)->getCellByPosition(0, 0));
        switch (c->getType()) {
        case table::CellContentType_VALUE:
            look.kind = TCellLook::Value;
            break;
        case table::CellContentType_TEXT:
            look.kind = TCellLook::Text;
            break;
        case table::CellContentType_FORMULA:
            look.kind = TCellLook::Formula;
            break;
        default:
            look.kind = TCellLook::Empty;
        }
        // Value and shown text are both read, whatever the kind.
        look.value = c->getValue();
        look.text = Q(Reference<text::XTextRange>(c, UNO_QUERY_THROW)->getString());
        Reference<beans::XPropertySet> p(c, UNO_QUERY_THROW);
        sal_Int32 key = 0;
        // The format key stays 0 if the property gives no integer.
        p->getPropertyValue(U("NumberFormat")) >>= key;
        Reference<beans::XPropertySet> format =
            Reference<util::XNumberFormatsSupplier>(d->component, UNO_QUERY_THROW)
                ->getNumberFormats()
                ->getByKey(key);
        OUString code;
        format->getPropertyValue(U("FormatString")) >>= code;
        look.numberFormat = Q(code);
        sal_Int32 color = -1;
        p->getPropertyValue(U("CharColor")) >>= color;
        look.fontColor = color;
        float weight = 0;
        p->getPropertyValue(U("CharWeight")) >>= weight;
        // Bold means a weight at or above BOLD, so a semibold cell reads as not bold.
        look.bold = weight >= awt::FontWeight::BOLD;
        bool transparent = true;
        p->getPropertyValue(U("IsCellBackgroundTransparent")) >>= transparent;
        sal_Int32 fill = -1;
        p->getPropertyValue(U("CellBackColor")) >>= fill;
        // A transparent background reports -1 whatever CellBackColor holds.
        look.fill = transparent ? -1 : fill;
        look.left = HasLine(p->getPropertyValue(U("LeftBorder2")));
        look.top = HasLine(p->getPropertyValue(U("TopBorder2")));
        look.right = HasLine(p->getPropertyValue(U("RightBorder2")));
        look.bottom = HasLine(p->getPropertyValue(U("BottomBorder2")));
        return look;
    });
}

std::unique_ptr<TCalcDoc> Uno::LoadDocument(const Reference<frame::XComponentLoader> &desktop,
                                            const OUString &url,
                                            const Sequence<beans::PropertyValue> &args)
{
    // A desktop that was never connected fails here, before the office is called.
    if (!desktop.is())
        throw EOfficeError(QStringLiteral("Офис не запущен."));
    return Guarded([&] {
        auto impl = std::make_unique<TCalcDoc::TImpl>();
        // "_blank" loads the document into a new frame.
        impl->component = desktop->loadComponentFromURL(url, U("_blank"), 0, args);
        // A non-throwing query, so a document that is not a spreadsheet gets its own message.
        Reference<sheet::XSpreadsheetDocument> doc(impl->component, uno::UNO_QUERY);
        if (!doc.is())
            throw EOfficeError(QStringLiteral("Это не книга электронной таблицы."));
        Reference<container::XIndexAccess> sheets(doc->getSheets(), UNO_QUERY_THROW);
        impl->sheet.set(sheets->getByIndex(0), UNO_QUERY_THROW);
        // The locale is fixed at load time; SetNumberFormat reads and adds codes under it.
        impl->locale = OfficeLocale(QLocale());
        return std::make_unique<TCalcDoc>(std::move(impl));
    });
}
