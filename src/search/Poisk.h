#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QThread;
class TConnection;

// Finding products by a part of their name. The text is matched literally ("%" and "_" are
// ordinary characters), ignoring letter case in every alphabet and ё/е, as the data module's
// LIKE compares texts.

// One product found; its kcal are read only for a list of hits.
struct TPoiskHit {
    qint32 idProd = 0;
    qint32 idGrup = 0;
    QString name;
    double kkal = 0;
};

enum class TPoiskMatch {
    Contains, // the text anywhere in the name
    Prefix,   // the name begins with the text
};

// Every product of the catalogue in hit order — the products of groups before those of
// subgroups, subgroups by their parent's key, then by the group's order value and by name —
// with its name folded for comparison. A search scans it instead of asking the database to
// compare every name anew: a keystroke needs the first hit only, and a whole scan of 100 000
// folded names takes a fraction of a frame.
class TPoiskIndex {
public:
    // The index of the catalogue as it is now. The products and groups written since the last
    // call are read and put in their places, so that a keystroke after an edit stays within a
    // frame; the whole catalogue is read again only when the connection cannot tell what was
    // written (another connection's write, a rolled back edit, thousands of rows at once). An
    // index read ahead (TPoiskIndexAhead) is taken the same way.
    static std::shared_ptr<const TPoiskIndex> Current();
    // The whole catalogue read anew.
    static std::shared_ptr<const TPoiskIndex> Read();

    int Count() const { return fIdProd.size(); }
    // The first product at position `from` or later whose name matches the folded text;
    // -1 when there is none.
    int Find(const QString &folded, TPoiskMatch match, int from) const;
    TPoiskHit Hit(int i) const;

private:
    friend class TPoiskIndexAhead;

    // Where a group's products stand: by its parent's key, then by its order value, an unknown
    // value first, as the engine sorts NULL; the products of a missing group before all.
    struct TPlace {
        bool known = false;
        qint64 parent = 0;
        qint64 order = 0;
        auto operator<=>(const TPlace &) const = default;
    };
    struct TEntry;

    // What the written rows change: the groups' places, the positions that leave the index
    // (in order) and the products put in (in hit order).
    struct TChanges {
        QHash<qint32, TPlace> groups;
        QList<int> left;
        QList<TEntry> placed;
    };

    static std::shared_ptr<TPoiskIndex> Build(TConnection &connection);
    TPlace PlaceOf(qint32 idGrup) const { return fGroups.value(idGrup); }
    bool Before(int i, const TEntry &e) const;
    // Null when so much changed that reading it all is as quick.
    std::optional<TChanges> Changes(const QList<qint32> &products,
                                    const QList<qint32> &groups) const;
    // A new index with the changes, made in one pass over this one.
    std::shared_ptr<TPoiskIndex> Merged(const TChanges &changes) const;
    // The changes made in this index, for a few of them in an index nobody else holds.
    void PatchHere(const TChanges &changes);
    // Adds a product at the end; `fold` adds its folded name too, which a whole read folds at
    // once.
    void Append(const TEntry &e, bool fold);
    // Adds the products at positions [first, end) of another index at the end.
    void AppendRun(const TPoiskIndex &from, int first, int end);

    QHash<qint32, TPlace> fGroups;
    // Every name one after the other, each followed by a character nobody types.
    QString fNames;
    QString fFolded;
    QList<int> fStart; // where each name begins; one more entry past the last
    QList<qint32> fIdProd;
    QList<qint32> fIdGrup;
};

// The index read before a search needs it, so that the first keystroke of a session does not
// wait for the whole catalogue: on a thread of its own, through a read-only connection of its
// own on the program's database file (the program's connection belongs to the interface
// thread). The next Current() takes it and puts in what the program's connection wrote since
// the reading began; a search that comes while it is still being read waits for it rather
// than reading the catalogue a second time. When the reading fails, Current() reads the
// catalogue itself and reports what fails.
class TPoiskIndexAhead {
public:
    // Starts reading; nothing is read ahead while the program's connection holds an open
    // transaction, whose writes the other connection cannot see, or cannot be opened.
    TPoiskIndexAhead();
    // Waits for the reading to end: nothing reads the file after the program let go of it.
    ~TPoiskIndexAhead();
    TPoiskIndexAhead(const TPoiskIndexAhead &) = delete;
    TPoiskIndexAhead &operator=(const TPoiskIndexAhead &) = delete;

    void Wait();
    // Waits for the reading that the next Current() takes, if any: a measurement of the first
    // keystroke lets it end first, as a user's reading of the window does.
    static void WaitForPending();

private:
    friend class TPoiskIndex;
    // The index read, once; null when the reading failed or was taken.
    std::shared_ptr<TPoiskIndex> Take();

    std::unique_ptr<QThread> fThread;
    std::shared_ptr<TPoiskIndex> fIndex;
    // The program's connection's catalogue stamp when the reading began.
    quint64 fStamp = 0;
};

// The products whose names match, in hit order. An empty text matches every product.
QList<TPoiskHit> SearchProducts(const QString &text, TPoiskMatch match);

// Where a found product is shown: its group's node selected in the tree, its product list
// shown and the product selected in it. The main window provides it.
class IPoiskHost {
public:
    // False when the product cannot be shown (its group is missing) or is not in the list.
    virtual bool ShowProduct(qint32 idGrup, qint32 idProd) = 0;

protected:
    ~IPoiskHost() = default;
};

// An open search, stepped through hit by hit; each hit is looked for only when it is needed.
class TPoiskCursor {
public:
    bool IsOpen() const { return fOpen; }
    // Opens the search at its first hit.
    void Open(const QString &text, TPoiskMatch match);
    void Close();
    bool HasRow() const { return fOpen && fPos >= 0; }
    TPoiskHit Row() const { return fIndex->Hit(fPos); }
    // Moves to the next hit; at the last one the position stays and the search is at its end.
    void Next();
    bool AtEnd() const { return fAtEnd; }

private:
    std::shared_ptr<const TPoiskIndex> fIndex;
    QString fFolded;
    TPoiskMatch fMatch = TPoiskMatch::Contains;
    int fPos = -1;
    bool fOpen = false;
    bool fAtEnd = false;
};

// The quick search box of the main window: a key that changes the text searches anew and
// shows the first hit; any other key shows the next hit; the last hit is shown twice, and
// the key after it starts again at the first.
class TQuickPoisk {
public:
    explicit TQuickPoisk(IPoiskHost &host) : fHost(host) {}

    void EdPoiskKeyUp(const QString &text);
    void EdPoiskChange();
    void EdPoiskExit();

private:
    IPoiskHost &fHost;
    TPoiskCursor fCursor;
};
