#pragma once

#include "CatalogueData.h"
#include "Csv.h"
#include "ListModel.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Products brought into the catalogue from a table someone else made: a first record naming
// the columns (name, kcal, Б, Ж, У per 100 g; a group and household measures such as
// "стакан=200" when the table has them), then a product a record.

// What becomes of a row of the file.
enum class TImportAction { New, Skip, Update, Error };

struct TImportRow {
    // The record's number in the file, its column captions being record 1.
    int line = 0;
    // The name and values per 100 g as read; the stored group the product goes into.
    TProduct product;
    // The group as the file names it, the default one for a row naming none; and the same
    // when it is not stored yet.
    QString group;
    QString newGroup;
    // Its measures besides "100г", with their kcal at the product's.
    QList<TNewMera> measures;
    // The stored products of the same name.
    QList<int> same;
    // Why the row cannot be imported; empty for a good row.
    QString error;
};

// What the catalogue holds that an import must know: its products' keys and its groups' by
// name in lower case.
struct TImportCatalogue {
    QHash<QString, QList<int>> products;
    QHash<QString, int> groups;
};
TImportCatalogue ReadImportCatalogue();

struct TImportPlan {
    // What is wrong with the file as a whole (no column captions it knows); no rows then.
    QString error;
    QList<TImportRow> rows;
    TTextEncoding encoding = TTextEncoding::Utf8;
    QChar separator;
};

// The group of products that name none.
inline const QString ImportDefaultGroup = QStringLiteral("Импортированные");

// The file read and every row judged against the catalogue: the encoding (UTF-8 or
// Windows-1251) and the separator (';', tab or ',') found from the text itself.
TImportPlan PlanImport(const QByteArray &bytes, const TImportCatalogue &catalogue);

// What becomes of a good row whose name is stored when the user chose to update such
// products (`update`) or to skip them.
TImportAction ImportAction(const TImportRow &row, bool update);
// The preview's text for it.
QString ImportActionText(const TImportRow &row, bool update);
// The writes of the rows that import.
QList<TImportWrite> ImportWrites(const TImportPlan &plan, bool update);

// Whether the file is a spreadsheet (.xls, .xlsx, .ods) rather than a text table.
bool IsSpreadsheet(const QString &path);
// The bytes of the table in a file: a text table as it is, a spreadsheet's first sheet as a
// UTF-8 table with ';' converted by the office program. Raises a Russian text when the file
// cannot be read.
QByteArray ReadImportFile(const QString &path);

// The preview of an import: a row of the file a line, with what will become of it.
class TImportModel : public TListModel {
    Q_OBJECT
public:
    explicit TImportModel(QObject *parent = nullptr);
    void SetPlan(const TImportPlan &plan, bool update);
    const TImportPlan &Plan() const { return fPlan; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // "Новых: 3, обновить: 1, пропустить: 0, с ошибками: 2."
    QString Summary() const;

protected:
    QString Text(int row, int column) const override;

private:
    TImportPlan fPlan;
    bool fUpdate = false;
};
