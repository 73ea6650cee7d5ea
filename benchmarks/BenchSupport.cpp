/*
 * Builds the benchmarks' fixtures: a temporary folder holding a writable copy of the big database,
 * with AppDir() pointing at it; windows created on top of that folder; an event pump; a counter of
 * scopes that allow modal windows; and a 1 000-entry ration read from the catalogue's measures.
 * BenchForms owns its BenchFolder as a member, so the folder and AppDir() are set before
 * CreateForms runs and stay until after DestroyForms.
 */
#include "BenchSupport.h"

#include "Forms.h"
#include "Paths.h"
#include "UDM.h"
#include "UMain.h"

#include <QApplication>
#include <QFile>

#include <stdexcept>

// Number of live BenchModalsAllowed scopes; nested scopes add up, so it stays positive until the
// outermost one ends.
int gModalsAllowed = 0;

QString BigDbPath()
{
    return QString::fromUtf8(SYTOMIR_BIG_DB);
}

BenchFolder::BenchFolder() : fDir(std::make_unique<QTemporaryDir>())
{
    if (!fDir->isValid())
        throw std::runtime_error("no temporary folder");
    if (!QFile::copy(BigDbPath(), File(QStringLiteral("KKAL.mdb"))))
        throw std::runtime_error("cannot copy big.mdb: build the big_db target");
    // Makes the copy writable by its owner whatever permissions the source file had, since
    // benchmarks write to it.
    QFile(File(QStringLiteral("KKAL.mdb"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Set only after the copy succeeds, so AppDir() never points at a folder without KKAL.mdb.
    SetAppDir(fDir->path());
}

BenchFolder::~BenchFolder()
{
    SetAppDir(QString());
}

QString BenchFolder::Path() const
{
    return fDir->path() + QLatin1Char('/');
}

QString BenchFolder::File(const QString &name) const
{
    return Path() + name;
}

BenchForms::BenchForms(bool showMain)
{
    CreateForms();
    if (showMain) {
        fMain->show();
        ProcessEvents();
    }
}

BenchForms::~BenchForms()
{
    DestroyForms();
    // Runs what the destroyed windows posted while the folder still exists; the member folder is
    // destroyed only after this body.
    ProcessEvents();
}

void ProcessEvents()
{
    // Delivers already posted events first, then lets processEvents handle painting and timers.
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
}

BenchModalsAllowed::BenchModalsAllowed()
{
    ++gModalsAllowed;
}

BenchModalsAllowed::~BenchModalsAllowed()
{
    --gModalsAllowed;
}

TArraySave BenchRation1000()
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_prod, id_mif, g_mera FROM tab_mera WHERE id_mif % 97 = 0 "
                            "ORDER BY id_mif LIMIT 1000"));
    q.Open();
    TArraySave rac;
    for (int i = 0; !q.Eof(); q.Next(), ++i) {
        // Meal start as a fraction of a day: 06:00 plus 30 minutes for every 40 entries; for i =
        // 85 that is (360 + 2·30) / 1440 ≈ 0.2917, i.e. 07:00.
        const double vremy = (6 * 60 + (i / 40) * 30) / 1440.0;
        const TNutrients p{170, 5, 3, 20};
        // Entries with i % 4 == 0 take 1.5 portions of the row's measure (its id_mif and g_mera);
        // the others take 50 to 249 grams.
        rac.append(i % 4 != 0 ? GrammEntry(vremy, q.Field(0).toInt(), 50 + i % 200, p)
                              : PorcEntry(vremy, q.Field(0).toInt(), 1.5, q.Field(1).toInt(),
                                          q.Field(2).toInt(), 0, p));
    }
    return rac;
}
