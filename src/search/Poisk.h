#pragma once

#include <QList>
#include <QString>
#include <memory>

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
    // The index of the catalogue as it is now; read again after any write to products or
    // groups.
    static std::shared_ptr<const TPoiskIndex> Current();

    int Count() const { return fIdProd.size(); }
    // The first product at position `from` or later whose name matches the folded text;
    // -1 when there is none.
    int Find(const QString &folded, TPoiskMatch match, int from) const;
    TPoiskHit Hit(int i) const;

private:
    // Every name one after the other, each followed by a character nobody types.
    QString fNames;
    QString fFolded;
    QList<int> fStart; // where each name begins; one more entry past the last
    QList<qint32> fIdProd;
    QList<qint32> fIdGrup;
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
