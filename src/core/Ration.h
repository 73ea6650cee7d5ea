#pragma once

#include "UMy.h"

#include <QObject>
#include <QString>

// The current ration: the day's entries in their order, whether anything is unsaved, and the
// saved ration the entries belong to. Every change is announced, so that the ration list, the
// ration buttons and the "Текущий рацион: …" line follow it wherever the change came from.
class TRation : public QObject {
    Q_OBJECT
public:
    // What a change did to the entries. The ration buttons follow it: they come on with the
    // first entry added or loaded and go off when the ration is cleared, but deleting entries
    // one by one leaves them as they are.
    enum TChange { Added, Replaced, Deleted, Cleared, Loaded };
    Q_ENUM(TChange)

    explicit TRation(QObject *parent = nullptr) : QObject(parent) {}

    const TArraySave &Items() const { return fItems; }
    bool IsEmpty() const { return fItems.isEmpty(); }
    int Count() const { return fItems.size(); }

    // True while the ration has no unsaved changes.
    bool Saved() const { return fSaved; }
    // Key of the saved ration the entries were loaded from or last saved to; -1 for none.
    qint32 IdRac() const { return fIdRac; }
    // The saved ration's name as the caption line shows it; empty when the line shows none.
    const QString &Name() const { return fName; }

    // Adds an entry and places it by its time (SortRac). On an error the ration stays as it
    // was and nothing is announced.
    void Add(const TRacionItem &item);
    // Adds entries one after the other, each placed (and merged) as Add places it; announced
    // once. On an error the ration stays as it was.
    void AddAll(const TArraySave &items);
    // Gives the entry at `index` new values and places it anew, as if it were added.
    void Replace(int index, const TRacionItem &item);
    void Delete(int index);
    // Empties the ration and lets go of its saved ration; nothing is unsaved then.
    void Clear();
    // The entries of the saved ration `id` replace the current ones (an empty list keeps
    // them), and that saved ration becomes the current one.
    void Load(qint32 id, const QString &name, const TArraySave &items);
    // The entries were written into the current saved ration.
    void MarkSaved();
    // The entries were saved under this saved ration, which becomes the current one.
    void SetCurrent(qint32 id, const QString &name);
    void SetSaved(bool saved) { fSaved = saved; }
    // The caption line forgets the saved ration's name; the key stays for a later save.
    void LetGo();
    // No saved ration is current any more.
    void Forget();

signals:
    // The entries changed; the list is to be repainted.
    void Changed(TRation::TChange change);
    // The current saved ration or its shown name changed.
    void CurrentChanged();

private:
    void SetItems(TArraySave items, TChange change);

    TArraySave fItems;
    bool fSaved = true;
    qint32 fIdRac = -1;
    QString fName;
};
