/*
 * Turns a table file into an import plan and a preview of it. ReadImportFile gives the file's
 * bytes, converting a spreadsheet through the office program first. ReadImportCatalogue gathers
 * the stored product and group names in lower case. PlanImport decodes the text, finds the columns
 * from the first record's captions, and judges every later record into a TImportRow with its
 * values, measures, group and any error. ImportAction decides each row's fate from its error, its
 * same-named stored products and the user's update choice, and ImportActionText, ImportWrites and
 * TImportModel all go through it, so the preview, its summary and the writes agree.
 */
#include "ProductImport.h"

#include "Catalogue.h"
#include "Errors.h"
#include "Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <array>
#include <cmath>

namespace {

// The order matters: Name to Ugl come first, so the first Required columns are the mandatory ones,
// and Kkal to Ugl are contiguous, so PlanImport can loop over them and index its values array by c
// - Kkal.
enum TColumn { Name, Kkal, Bel, Zir, Ugl, Group, Measures, ColumnCount };
// Required is 5: name, kcal, Б, Ж and У must all have captions, while group and measures may be
// absent from the file.
constexpr int Required = Ugl + 1;

// Indexed by TColumn and used only in error messages, each name quoted.
const std::array<QString, ColumnCount> ColumnNames = {
    QStringLiteral("Название"), QStringLiteral("Ккал"), QStringLiteral("Б"),
    QStringLiteral("Ж"),        QStringLiteral("У"),    QStringLiteral("Группа"),
    QStringLiteral("Меры")};

// The words a caption may begin with, in lower case.
const std::array<QStringList, ColumnCount> Captions = {
    QStringList{QStringLiteral("название"), QStringLiteral("наименование"),
                QStringLiteral("продукт"), QStringLiteral("name"), QStringLiteral("product")},
    QStringList{QStringLiteral("ккал"), QStringLiteral("калорийность"), QStringLiteral("калории"),
                QStringLiteral("энергия"), QStringLiteral("kcal"), QStringLiteral("calories")},
    QStringList{QStringLiteral("б"), QStringLiteral("белки"), QStringLiteral("белок"),
                QStringLiteral("protein")},
    QStringList{QStringLiteral("ж"), QStringLiteral("жиры"), QStringLiteral("жир"),
                QStringLiteral("fat")},
    QStringList{QStringLiteral("у"), QStringLiteral("углеводы"), QStringLiteral("carbs"),
                QStringLiteral("carbohydrates")},
    QStringList{QStringLiteral("группа"), QStringLiteral("group")},
    QStringList{QStringLiteral("меры"), QStringLiteral("мера"), QStringLiteral("порции"),
                QStringLiteral("measures")}};

// Limits checked by Value, PlanImport and MeasuresOf: more than 900 kcal per 100 g, a nutrient or
// the three together above 100 g per 100 g, or a measure above 100000 g makes the row an error.
constexpr double MaxKkal = 900;
constexpr double MaxGrams = 100;
constexpr int MaxMeraGrams = 100000;

// The column a caption names, or -1: its first word, so that "Белки, г" and "Ккал на 100 г"
// are known.
int ColumnOf(const QString &caption)
{
    // Example: "Белки, г" trimmed and lowered is "белки, г"; the comma at index 5 is the first
    // space, comma, dot, opening bracket or slash, so the word is cut to "белки", which is in the
    // Б list and gives column 2.
    QString word = caption.trimmed().toLower();
    const qsizetype end = word.indexOf(QRegularExpression(QStringLiteral("[\\s,.(/]")));
    if (end >= 0)
        word.truncate(end);
    // A word in no list gives -1 and the caller ignores that column; an empty caption gives an
    // empty word, which is in no list.
    for (int c = 0; c < ColumnCount; ++c)
        if (Captions[c].contains(word))
            return c;
    return -1;
}

// Wraps the text in guillemets for the Russian messages.
QString Quoted(const QString &text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

// A value per 100 g from its cell; empty Б, Ж, У are unknown, as the product editor leaves them.
std::optional<double> Value(const QString &cell, int column, QString &error)
{
    const QString text = cell.trimmed();
    // An empty cell is no value, but only for kcal is it also an error, so Б, Ж and У may stay
    // unknown.
    if (text.isEmpty()) {
        if (column == Kkal)
            error = QStringLiteral("Не указаны ккал.");
        return std::nullopt;
    }
    double v = 0;
    // A cell that TryFileNumber cannot read is an error naming the column and the cell's text, and
    // the value stays empty.
    if (!TryFileNumber(text, v)) {
        error = QStringLiteral("В столбце %1 не число: %2.")
                    .arg(Quoted(ColumnNames[column]), Quoted(text));
        return std::nullopt;
    }
    // A number out of range sets the error but is still returned, so the preview shows what was
    // read beside the message. Example: 950 in the kcal column gives the message about 950 kcal
    // being more than 900.
    if (v < 0)
        error =
            QStringLiteral("В столбце %1 отрицательное число.").arg(Quoted(ColumnNames[column]));
    else if (column == Kkal && v > MaxKkal)
        error = QStringLiteral("%1 ккал на 100 г не бывает: больше %2.")
                    .arg(FloatToStr(v), IntToStr(qint64(MaxKkal)));
    else if (column != Kkal && v > MaxGrams)
        error = QStringLiteral("В столбце %1 больше 100 г на 100 г продукта.")
                    .arg(Quoted(ColumnNames[column]));
    return v;
}

// The measures of a cell: "стакан=200, ложка=15" (',' or ';' between them), their kcal as the
// measures dialog gives them.
QList<TNewMera> MeasuresOf(const QString &cell, double kkal, QString &error)
{
    QList<TNewMera> measures;
    // Commas, semicolons and '|' all separate measures, and empty parts are dropped.
    static const QRegularExpression between(QStringLiteral("[;,|]"));
    for (const QString &part : cell.split(between, Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        // The last '=' splits the name from the grams, so a name may itself contain '='.
        const qsizetype eq = item.lastIndexOf(QLatin1Char('='));
        const QString name = eq < 0 ? QString() : item.left(eq).trimmed();
        double grams = 0;
        const bool number = eq >= 0 && TryFileNumber(item.mid(eq + 1), grams);
        // "стакан=200" gives name "стакан" and 200 g; "=200", "стакан", "стакан=0" or a fractional
        // gram count all fail. One bad measure empties the whole list and sets the row's error.
        if (name.isEmpty() || !number || grams != std::floor(grams) || grams <= 0 ||
            grams > MaxMeraGrams) {
            error = QStringLiteral("Мера %1 не в виде «стакан=200» (граммы целым числом).")
                        .arg(Quoted(item));
            return {};
        }
        // Each measure's kcal comes from MeasureKcal at the product's kcal per 100 g, rounded by
        // RoundOne.
        measures.append({name, int(grams), RoundOne(MeasureKcal(grams, kkal))});
    }
    return measures;
}

} // namespace

// Products map a trimmed lower-case name to every key with it, since stored products may share a
// name; groups map a name to one key, a later group of the same name replacing the earlier under
// insert.
TImportCatalogue ReadImportCatalogue()
{
    TImportCatalogue catalogue;
    for (const TProdRow &p : AllProducts())
        catalogue.products[p.name.trimmed().toLower()].append(p.id);
    for (const TGrupRow &g : ReadGrupRows())
        catalogue.groups.insert(g.name.trimmed().toLower(), g.id);
    return catalogue;
}

TImportPlan PlanImport(const QByteArray &bytes, const TImportCatalogue &catalogue)
{
    TImportPlan plan;
    // DecodeText picks the encoding; a byte-order mark left at the start is dropped so it does not
    // stick to the first caption.
    const TDecodedText decoded = DecodeText(bytes);
    plan.encoding = decoded.encoding;
    QString text = decoded.text;
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    plan.separator = GuessCsvSeparator(text);
    const QList<QStringList> records = ParseCsv(text, plan.separator);
    // A file with no records is an error for the whole plan, with no rows.
    if (records.isEmpty()) {
        plan.error = QStringLiteral("В файле нет ни одной строки.");
        return plan;
    }
    std::array<int, ColumnCount> at;
    at.fill(-1);
    const QStringList &head = records.constFirst();
    // When two captions name the same column, the leftmost one is used.
    for (int i = 0; i < head.size(); ++i) {
        const int c = ColumnOf(head.at(i));
        if (c >= 0 && at[c] < 0)
            at[c] = i;
    }
    // All missing required captions are listed in one message, and no rows are planned.
    QStringList missing;
    for (int c = 0; c < Required; ++c)
        if (at[c] < 0)
            missing << Quoted(ColumnNames[c]);
    if (!missing.isEmpty()) {
        plan.error = QStringLiteral("В первой строке файла нет заголовков столбцов ") +
                     missing.join(QStringLiteral(", ")) +
                     QStringLiteral(". Нужны столбцы: название, ккал, Б, Ж, У на 100 г; "
                                    "по желанию группа и меры (стакан=200).");
        return plan;
    }
    QHash<QString, int> seen; // names of the file in lower case, by their first line
    // New groups in lower case, as the first row naming them spells them: one group for all.
    QHash<QString, QString> newGroups;
    // Record 0 holds the captions, so record r is line r + 1 of the file.
    for (int r = 1; r < records.size(); ++r) {
        const QStringList &record = records.at(r);
        TImportRow row;
        row.line = r + 1;
        // A column absent from the file, or a record shorter than its position, reads as an empty
        // cell.
        const auto cell = [&](int c) { return at[c] < 0 ? QString() : record.value(at[c]); };
        // Only required columns are checked: with У at position 4, a record of four cells gets the
        // error naming «У».
        for (int c = 0; c < Required && row.error.isEmpty(); ++c)
            if (at[c] >= record.size())
                row.error = QStringLiteral("В строке нет столбца %1.").arg(Quoted(ColumnNames[c]));
        // simplified collapses inner whitespace, so names differing only in spacing match; the
        // lower-case key matches the catalogue and earlier rows.
        row.product.name = cell(Name).simplified();
        const QString key = row.product.name.toLower();
        if (row.error.isEmpty() && row.product.name.isEmpty())
            row.error = QStringLiteral("Не указано название.");
        // Pointers in column order Kkal, Bel, Zir, Ugl, so values[c - Kkal] is the field for
        // column c.
        std::optional<double> *values[] = {&row.product.kkal, &row.product.bel, &row.product.zir,
                                           &row.product.ugl};
        // The loop stops at the first column that sets an error.
        for (int c = Kkal; c <= Ugl && row.error.isEmpty(); ++c)
            *values[c - Kkal] = Value(cell(c), c, row.error);
        // Unknown values count as 0: 40 + 30 + 35 = 105 g makes the row an error.
        if (row.error.isEmpty() && row.product.bel.value_or(0) + row.product.zir.value_or(0) +
                                           row.product.ugl.value_or(0) >
                                       MaxGrams)
            row.error = QStringLiteral("Б, Ж и У вместе больше 100 г на 100 г продукта.");
        if (row.error.isEmpty())
            row.measures = MeasuresOf(cell(Measures), row.product.kkal.value_or(0), row.error);
        // Only good rows enter seen, so the first good row keeps the name and each later good row
        // with it gets an error naming that row's line.
        if (row.error.isEmpty() && !key.isEmpty()) {
            const auto first = seen.constFind(key);
            if (first != seen.cend())
                row.error =
                    QStringLiteral("Название повторяет строку %1 файла.").arg(IntToStr(*first));
            else
                seen.insert(key, row.line);
        }
        // The group is resolved for error rows too, so the preview shows it.
        QString group = cell(Group).simplified();
        if (group.isEmpty())
            group = ImportDefaultGroup;
        row.group = group;
        // A stored group by lower-case name gives idGrup; otherwise newGroup keeps the spelling of
        // the first row naming it, so "Супы" then "супы" make one new group "Супы".
        const auto stored = catalogue.groups.constFind(group.toLower());
        if (stored != catalogue.groups.cend())
            row.product.idGrup = *stored;
        else
            row.newGroup = newGroups.contains(group.toLower())
                               ? newGroups.value(group.toLower())
                               : newGroups.insert(group.toLower(), group).value();
        // Empty when no stored product has this lower-case name.
        row.same = catalogue.products.value(key);
        plan.rows.append(row);
    }
    return plan;
}

// An error decides first, then a name not stored means New, and only a stored name depends on
// update.
TImportAction ImportAction(const TImportRow &row, bool update)
{
    if (!row.error.isEmpty())
        return TImportAction::Error;
    if (row.same.isEmpty())
        return TImportAction::New;
    return update ? TImportAction::Update : TImportAction::Skip;
}

QString ImportActionText(const TImportRow &row, bool update)
{
    switch (ImportAction(row, update)) {
    case TImportAction::New:
        return row.newGroup.isEmpty()
                   ? QStringLiteral("Новый продукт")
                   : QStringLiteral("Новый продукт в новой группе %1").arg(Quoted(row.newGroup));
    case TImportAction::Skip:
        return QStringLiteral("Уже есть в каталоге: пропустить");
    case TImportAction::Update:
        return QStringLiteral("Уже есть в каталоге: обновить");
    case TImportAction::Error:
        break;
    }
    return QStringLiteral("Ошибка: ") + row.error;
}

// A New write carries the new group's name, empty when the group is stored and idGrup is set; an
// Update write carries the stored keys to overwrite; skipped and error rows write nothing.
QList<TImportWrite> ImportWrites(const TImportPlan &plan, bool update)
{
    QList<TImportWrite> writes;
    for (const TImportRow &row : plan.rows) {
        switch (ImportAction(row, update)) {
        case TImportAction::New:
            writes.append({row.product, row.newGroup, {}, row.measures});
            break;
        case TImportAction::Update:
            writes.append({row.product, QString(), row.same, row.measures});
            break;
        case TImportAction::Skip:
        case TImportAction::Error:
            break;
        }
    }
    return writes;
}

// Judged by the suffix alone, in any case.
bool IsSpreadsheet(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx") ||
           suffix == QLatin1String("ods");
}

QByteArray ReadImportFile(const QString &path)
{
    QString table = path;
    // The temporary directory holds the office's own profile and the converted table, and is
    // removed when the function returns.
    QTemporaryDir dir;
    if (IsSpreadsheet(path)) {
        // The office writes the first sheet as text: ';' (59) between fields, '"' (34) around
        // them, UTF-8 (76), from the first line.
        QProcess office;
        office.start(QStringLiteral(SYTOMIR_OFFICE_PROGRAM "/soffice"),
                     {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=file://") + dir.path() +
                          QStringLiteral("/profile"),
                      QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1"),
                      QStringLiteral("--outdir"), dir.path(), path});
        // Waits up to 30 s for the start and 120 s for the end; any failure, crash or nonzero exit
        // code throws.
        if (!office.waitForStarted(30000) || !office.waitForFinished(120000) ||
            office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0)
            throw EAppError(QStringLiteral("Таблицу «%1» не удалось прочитать через LibreOffice.")
                                .arg(QFileInfo(path).fileName()));
        // The office names its output after the input's base name in --outdir: "a.b.xlsx" becomes
        // "a.b.csv".
        table =
            QDir(dir.path()).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv"));
    }
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        throw EAppError(QStringLiteral("Файл «%1» не удалось прочитать: %2")
                            .arg(QFileInfo(path).fileName(), file.errorString()));
    return file.readAll();
}

// The nine captions match the columns of Text, 0 to 8.
TImportModel::TImportModel(QObject *parent)
    : TListModel({{QStringLiteral("Строка"), Qt::AlignRight},
                  {QStringLiteral("Название")},
                  {QStringLiteral("Что будет")},
                  {QStringLiteral("Ккал"), Qt::AlignRight},
                  {QStringLiteral("Б"), Qt::AlignRight},
                  {QStringLiteral("Ж"), Qt::AlignRight},
                  {QStringLiteral("У"), Qt::AlignRight},
                  {QStringLiteral("Группа")},
                  {QStringLiteral("Меры")}},
                 parent)
{
}

// Plan and update choice change inside one reset, so views reread every row and the "Что будет"
// column follows the choice.
void TImportModel::SetPlan(const TImportPlan &plan, bool update)
{
    beginResetModel();
    fPlan = plan;
    fUpdate = update;
    endResetModel();
}

int TImportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(fPlan.rows.size());
}

QString TImportModel::Summary() const
{
    // Indexed by the values of TImportAction, New, Skip, Update, Error being 0 to 3.
    int counts[4] = {0, 0, 0, 0};
    for (const TImportRow &row : fPlan.rows)
        ++counts[int(ImportAction(row, fUpdate))];
    return QStringLiteral("Новых: %1, обновить: %2, пропустить: %3, с ошибками: %4.")
        .arg(IntToStr(counts[int(TImportAction::New)]),
             IntToStr(counts[int(TImportAction::Update)]),
             IntToStr(counts[int(TImportAction::Skip)]),
             IntToStr(counts[int(TImportAction::Error)]));
}

// Unknown values show as empty cells; column 8 lists the measures as name=grams without their
// kcal.
QString TImportModel::Text(int row, int column) const
{
    const TImportRow &r = fPlan.rows.at(row);
    const auto number = [](const std::optional<double> &v) {
        return v ? FloatToStr(*v) : QString();
    };
    switch (column) {
    case 0:
        return IntToStr(r.line);
    case 1:
        return r.product.name;
    case 2:
        return ImportActionText(r, fUpdate);
    case 3:
        return number(r.product.kkal);
    case 4:
        return number(r.product.bel);
    case 5:
        return number(r.product.zir);
    case 6:
        return number(r.product.ugl);
    case 7:
        return r.group;
    default:
        break;
    }
    QStringList measures;
    for (const TNewMera &m : r.measures)
        measures << m.name + QLatin1Char('=') + IntToStr(m.grams);
    return measures.join(QStringLiteral(", "));
}
