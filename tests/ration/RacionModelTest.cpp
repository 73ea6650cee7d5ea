// The ration list's model after adding, changing or deleting entries: a view that repaints
// only what the model's signals name ends up showing exactly what a full repaint of the new
// ration shows, without the model being reset, and the unchanged rows are left alone.
#include "RacionModel.h"
#include "TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

TNutrients Values(qint32 g)
{
    return {g * 2.0, g / 10.0, g / 20.0, g / 5.0};
}

TRacionItem Gramm(const char *time, qint32 prod, qint32 g)
{
    return GramsEntry(time, prod, g, Values(g));
}

TRacionItem Porc(const char *time, qint32 prod, qint32 mera, double count, qint32 g)
{
    return PortionsEntry(time, prod, mera, count, g, Values(g));
}

// What a view keeps of a model: each row's cell texts and its data slot, read once when the
// row arrives and again only for the cells and roles a change names.
class TMirror {
public:
    explicit TMirror(const QAbstractItemModel &model) : fModel(model)
    {
        Reload();
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] {
            ++resets;
            Reload();
        });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex &, int first, int last) {
                             for (int r = first; r <= last; ++r)
                                 rows.insert(r, Read(r));
                             touched += last - first + 1;
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) {
                             rows.remove(first, last - first + 1);
                             touched += last - first + 1;
                         });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [this](const QModelIndex &tl, const QModelIndex &br, const QList<int> &roles) {
                const bool texts = roles.isEmpty() || roles.contains(Qt::DisplayRole);
                const bool slot = roles.isEmpty() || roles.contains(Qt::UserRole);
                for (int r = tl.row(); r <= br.row(); ++r) {
                    for (int c = tl.column(); c <= br.column(); ++c) {
                        if (texts)
                            rows[r][c] = Cell(r, c, Qt::DisplayRole);
                        if (slot && c == 0)
                            rows[r].last() = Cell(r, 0, Qt::UserRole);
                    }
                }
                if (texts)
                    touched += br.row() - tl.row() + 1;
            });
    }

    QList<QStringList> rows;
    int resets = 0;
    int touched = 0; // rows inserted, removed or given new texts

private:
    QString Cell(int r, int c, int role) const
    {
        return fModel.data(fModel.index(r, c), role).toString();
    }
    QStringList Read(int r) const
    {
        QStringList cells;
        for (int c = 0; c < fModel.columnCount(); ++c)
            cells << Cell(r, c, Qt::DisplayRole);
        return cells << Cell(r, 0, Qt::UserRole);
    }
    void Reload()
    {
        rows.clear();
        for (int r = 0; r < fModel.rowCount(); ++r)
            rows << Read(r);
    }

    const QAbstractItemModel &fModel;
};

} // namespace

class RacionModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void followEqualsFullRepaint_data();
    void followEqualsFullRepaint();
    void followReadsNamesChangedMeanwhile();

private:
    std::unique_ptr<DataFixture> fixture;
};

void RacionModelTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fixture = std::make_unique<DataFixture>();
    const QString db = fixture->Db();
    SqlExec(db, "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES (1,'Всё',0,0)");
    SqlExec(db, "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES "
                "(1,'Хлеб',250,1),(2,'Молоко',60,1),(3,'Яблоко',50,1),(4,'Сыр',350,1)");
    SqlExec(db, "INSERT INTO tab_mera(id_mif,id_prod,naim_mera,g_mera,kkal_mera) VALUES "
                "(11,1,'ломтик',30,75),(21,2,'стакан',200,120)");
}

void RacionModelTest::cleanup()
{
    fixture.reset();
}

void RacionModelTest::followEqualsFullRepaint_data()
{
    QTest::addColumn<bool>("subtotals");
    QTest::addColumn<TArraySave>("before");
    QTest::addColumn<TArraySave>("after");
    QTest::addColumn<int>("touched"); // rows a view repaints, with and without subtotals
    QTest::addColumn<int>("touchedWithout");

    const TRacionItem bread = Porc("08:00", 1, 11, 2, 60), milk = Porc("08:00", 2, 21, 1, 200),
                      apple = Gramm("13:00", 3, 150), cheese = Gramm("08:00", 4, 30);
    const TArraySave day{bread, milk, apple};
    struct TCase {
        const char *name;
        TArraySave before, after;
        int touched, touchedWithout;
    };
    const QList<TCase> cases{
        {"add to an empty ration", {}, {bread}, 2, 1},
        {"add a new meal behind", {bread, milk}, {bread, milk, apple}, 2, 1},
        // The meal's subtotal changes too; the later meal only moves down.
        {"add into the first meal", day, {bread, milk, cheese, apple}, 2, 1},
        {"add a product that is gone", day, {bread, milk, apple, Gramm("13:00", 100, 10)}, 2, 1},
        {"add a measure that is gone",
         day,
         {bread, Porc("08:00", 2, 99, 1, 50), milk, apple},
         3,
         1},
        {"edit the grams", day, {bread, milk, Gramm("13:00", 3, 200)}, 2, 1},
        // Milk becomes the meal's first row and shows the time.
        {"edit moves an entry to another meal",
         day,
         {milk, apple, Porc("13:00", 1, 11, 2, 60)},
         5,
         3},
        {"delete a meal's first entry", day, {milk, apple}, 3, 2},
        {"delete a meal's only entry", day, {bread, milk}, 2, 1},
        {"delete the last entry", {apple}, {}, 2, 1},
    };
    for (const TCase &c : cases) {
        for (const bool subtotals : {true, false}) {
            QTest::addRow("%s, %s", c.name, subtotals ? "subtotals" : "no subtotals")
                << subtotals << c.before << c.after << c.touched << c.touchedWithout;
        }
    }
}

void RacionModelTest::followEqualsFullRepaint()
{
    QFETCH(bool, subtotals);
    QFETCH(TArraySave, before);
    QFETCH(TArraySave, after);
    QFETCH(int, touched);
    QFETCH(int, touchedWithout);

    TRacionModel full;
    full.Show(after, subtotals);
    const QList<QStringList> repainted = TMirror(full).rows;

    TRacionModel model;
    model.Show(before, subtotals);
    TMirror view(model);
    model.Follow(after);
    QCOMPARE(view.rows, repainted);
    QCOMPARE(view.resets, 0);
    QCOMPARE(view.touched, subtotals ? touched : touchedWithout);
}

// A name changed in the catalogue (here by another connection) after the rows were shown is
// read anew on the next change of the ration, not kept from before.
void RacionModelTest::followReadsNamesChangedMeanwhile()
{
    const TArraySave before{Porc("08:00", 2, 21, 1, 200)};
    const TArraySave after{before[0], Gramm("08:00", 4, 30)};
    TRacionModel model;
    model.Show(before, true);
    TMirror view(model);
    SqlExec(fixture->Db(), "UPDATE tab_prod SET naim_prod='Кефир' WHERE id_prod=2");
    model.Follow(after);
    TRacionModel full;
    full.Show(after, true);
    QCOMPARE(view.rows, TMirror(full).rows);
    QCOMPARE(view.rows[0][1], QStringLiteral("Кефир"));
}

QTEST_GUILESS_MAIN(RacionModelTest)
#include "RacionModelTest.moc"
