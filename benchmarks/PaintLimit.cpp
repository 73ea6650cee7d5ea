/*
 * Builds plain table views that show given row texts, so painting can be timed apart from the
 * program's own lists. A PaintLimit owns one TPlainModel and one QTableView per size. Set swaps a
 * model's rows, Paint runs the pending events, and Show does both. RationTexts turns ration
 * entries and name rows into the texts of the ration and totals lists. ProgramListSizes reads the
 * views' sizes from the program's windows.
 */
#include "PaintLimit.h"

#include "BenchSupport.h"
#include "UMain.h"
#include "USaveRacion.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>

#include <stdexcept>

// Hands out the texts it was given, and nothing else.
class TPlainModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Only the invisible root has rows, so the table stays flat.
        return parent.isValid() ? 0 : int(fRows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // The column count comes from the first row; a shorter row shows empty cells, since
        // value() gives an empty string past its end.
        return parent.isValid() || fRows.isEmpty() ? 0 : int(fRows.constFirst().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return fRows.at(index.row()).value(index.column());
    }
    void Set(QList<QStringList> rows)
    {
        // The reset makes attached views drop every old index before the list is swapped.
        beginResetModel();
        fRows = std::move(rows);
        endResetModel();
    }

private:
    QList<QStringList> fRows;
};

PaintLimit::PaintLimit(const QList<QSize> &sizes)
{
    for (const QSize &size : sizes) {
        fModels.push_back(std::make_unique<TPlainModel>());
        fViews.push_back(std::make_unique<QTableView>());
        fViews.back()->setModel(fModels.back().get());
        fViews.back()->resize(size);
        fViews.back()->show();
    }
    ProcessEvents();
}

// Members are destroyed in reverse order, so the views, declared after the models, go before the
// models they show.
PaintLimit::~PaintLimit() = default;

void PaintLimit::Set(int view, QList<QStringList> rows)
{
    fModels.at(view)->Set(std::move(rows));
}

void PaintLimit::Paint()
{
    ProcessEvents();
}

void PaintLimit::Show(int view, QList<QStringList> rows)
{
    Set(view, std::move(rows));
    Paint();
}

PaintRation RationTexts(const TArraySave &rac, const QList<QStringList> &names)
{
    QHash<qint64, QString> products;
    QHash<qint64, QString> measures;
    for (const QStringList &n : names)
        (n.at(0) == QLatin1String("0") ? products : measures).insert(n.at(1).toLongLong(), n.at(2));
    const auto number = [](double x) { return QString::number(x, 'f', 1); };
    const auto sums = [&](const QString &caption, const TRacionItem &s) {
        return QStringList{QString(),      QString(),     caption,       QString::number(s.g),
                           number(s.kkal), number(s.bel), number(s.zir), number(s.ugl)};
    };
    PaintRation out;
    TRacionItem meal;
    TRacionItem day;
    for (qsizetype i = 0; i < rac.size(); ++i) {
        const TRacionItem &x = rac.at(i);
        // vremy is a fraction of a day: 0.3125 gives 450 minutes, shown as "07:30".
        const int minutes = qRound(x.vremy * 1440);
        out.rows << QStringList{
            QStringLiteral("%1:%2")
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0')),
            products.value(x.id_prod),
            x.flag ? QString() : number(x.kol_porc) + QLatin1Char(' ') + measures.value(x.id_porc),
            QString::number(x.g),
            number(x.kkal),
            number(x.bel),
            number(x.zir),
            number(x.ugl)};
        for (TRacionItem *s : {&meal, &day}) {
            s->g += x.g;
            s->kkal += x.kkal;
            s->bel += x.bel;
            s->zir += x.zir;
            s->ugl += x.ugl;
        }
        // A meal ends where the next entry's time differs or the list ends, so one meal's entries
        // must be adjacent; its sum is then written and cleared.
        if (i + 1 == rac.size() || rac.at(i + 1).vremy != x.vremy) {
            out.rows << sums(QStringLiteral("Итого за прием:"), meal);
            meal = TRacionItem();
        }
    }
    // The totals list gets two day rows, the second without a caption.
    out.totals << sums(QStringLiteral("Итого за день:"), day) << sums(QString(), day);
    return out;
}

QList<QSize> ProgramListSizes(std::initializer_list<const char *> names)
{
    BenchForms forms;
    fSaveRacion->show();
    ProcessEvents();
    QList<QSize> sizes;
    for (const char *name : names) {
        // The main window is searched first, then the saved-rations dialog; a name found in
        // neither throws.
        QWidget *list = fMain->findChild<QWidget *>(QLatin1String(name));
        if (!list)
            list = fSaveRacion->findChild<QWidget *>(QLatin1String(name));
        if (!list)
            throw std::runtime_error(std::string("no list ") + name);
        sizes << list->size();
    }
    fSaveRacion->hide();
    return sizes;
}
