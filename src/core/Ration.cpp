/*
 * Keeps the current ration's entries and its link to a saved ration. Each edit works on a copy
 * that replaces fItems only after AddRac, ReplaceRac or the index check succeeds, so a thrown
 * error leaves the entries unchanged and emits nothing. SetItems is the only place the entries
 * change: it marks them unsaved except for loads and clears, and it emits Changed. Changes to the
 * key or the name emit CurrentChanged.
 */
#include "Ration.h"

#include "Errors.h"

void TRation::SetItems(TArraySave items, TChange change)
{
    fItems = std::move(items);
    if (change != Loaded && change != Cleared)
        fSaved = false;
    emit Changed(change);
}

void TRation::Add(const TRacionItem &item)
{
    TArraySave next = fItems;
    AddRac(next, item);
    SetItems(std::move(next), Added);
}

void TRation::AddAll(const TArraySave &items)
{
    TArraySave next = fItems;
    for (const TRacionItem &item : items)
        AddRac(next, item);
    SetItems(std::move(next), Added);
}

void TRation::Replace(int index, const TRacionItem &item)
{
    TArraySave next = fItems;
    ReplaceRac(next, index, item);
    SetItems(std::move(next), Replaced);
}

void TRation::Delete(int index)
{
    if (index < 0 || index >= fItems.size())
        throw ERangeError();
    TArraySave next = fItems;
    next.removeAt(index);
    SetItems(std::move(next), Deleted);
}

void TRation::Clear()
{
    fSaved = true;
    fIdRac = -1;
    fName.clear();
    SetItems({}, Cleared);
    emit CurrentChanged();
}

void TRation::Load(qint32 id, const QString &name, const TArraySave &items)
{
    fIdRac = id;
    fName = name;
    fSaved = true;
    // An empty list keeps the present entries but still emits Changed with Loaded.
    SetItems(items.isEmpty() ? fItems : items, Loaded);
    emit CurrentChanged();
}

void TRation::MarkSaved()
{
    fSaved = true;
}

void TRation::SetCurrent(qint32 id, const QString &name)
{
    fIdRac = id;
    fName = name;
    fSaved = true;
    emit CurrentChanged();
}

void TRation::LetGo()
{
    fName.clear();
    emit CurrentChanged();
}

void TRation::Forget()
{
    fIdRac = -1;
    fName.clear();
    emit CurrentChanged();
}
