// Makes the spreadsheet template 1.xls of the Excel report through the program's own office
// layer: the first sheet with room for the title in B2, the column headings in B3:I3 (the
// Б, Ж, У ones filled), widths that fit the report's texts and an A4 portrait page.
// Usage: mktemplate <output.xls>

#include "CalcOffice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mktemplate <output.xls>\n");
        return 2;
    }
    const QString out = QDir(QDir::currentPath()).absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    try {
        TCalcOffice office;
        office.Start();
        std::unique_ptr<TCalcDoc> doc = office.NewDocument();
        doc->SetFont(QStringLiteral("B2"), -1, true);
        doc->SetFontHeight(QStringLiteral("B2"), 14);
        doc->SetValues(QStringLiteral("B3:I3"),
                       {{QStringLiteral("Время"), QStringLiteral("Продукт"),
                         QStringLiteral("Порция"), QStringLiteral("Граммы"), QStringLiteral("ккал"),
                         QStringLiteral("Б"), QStringLiteral("Ж"), QStringLiteral("У")}});
        doc->SetFont(QStringLiteral("B3:I3"), -1, true);
        // Grams are texts in the report; they stand right like the numbers beside them.
        doc->SetAlignment(QStringLiteral("E4:I65536"), TCalcDoc::Right);
        doc->SetAlignment(QStringLiteral("B3:I3"), TCalcDoc::Centre);
        doc->SetFill(QStringLiteral("G3:I3"), 0xFFFF99);
        // A: margin; B: "HH:mm"; C: product names; D: portions and "Итого за прием:";
        // E to I: grams, kcal, Б, Ж, У and the totals with their units. All of it within
        // the 190 mm of an A4 page between its margins.
        doc->SetColumnWidths({2, 14, 58, 35, 17, 21, 14, 14, 14});
        doc->SetPageA4();
        doc->SetSheetName(QStringLiteral("Рацион"));
        QFile::remove(out);
        doc->StoreAsExcel97(out);
    } catch (const EAppError &e) {
        std::fprintf(stderr, "mktemplate: %s\n", e.what());
        return 1;
    }
    return 0;
}
