#pragma once

// Reading and driving the catalogue's windows in tests, by the controls' object names.
#include "GuiSupport.h"
#include "ListView.h"
#include "UCataloguePanel.h"
#include "UMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

// The program's windows, with the main window shown so that its controls can be clicked.
class CatalogueForms : public FormsFixture {
public:
    CatalogueForms()
    {
        fMain->show();
        if (!QTest::qWaitForWindowActive(fMain))
            qFatal("the main window did not become active");
    }
};

inline TCataloguePanel *Panel()
{
    return fMain->findChild<TCataloguePanel *>();
}

// Shows the catalogue as stored, as the program does when it starts.
inline void Repaint()
{
    Panel()->APaintTVGrupExecute();
}

inline QTreeView *Tree()
{
    return Child<QTreeView>(fMain, "TVGrup");
}

inline QTableView *Products()
{
    return Child<QTableView>(fMain, "LVProd");
}

// The tree as lines: two blanks per level before the name; the selected node ends in " *".
inline QStringList TreeLines(const QModelIndex &parent = QModelIndex(), int level = 0)
{
    QStringList lines;
    const QAbstractItemModel *model = Tree()->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex node = model->index(r, 0, parent);
        QString line = QString(level * 2, QLatin1Char(' ')) + node.data().toString();
        if (node == Tree()->currentIndex())
            line += QStringLiteral(" *");
        lines << line << TreeLines(node, level + 1);
    }
    return lines;
}

// Clicks the node with this name in the tree, as the user would.
inline void ClickGrup(const QString &name)
{
    const QModelIndex node = FindRow(Tree(), name);
    if (!node.isValid())
        QFAIL(qPrintable(QStringLiteral("no group %1").arg(name)));
    Tree()->scrollTo(node);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualRect(node).center());
    QCOMPARE(Tree()->currentIndex(), node);
}

// Rows of a list as "caption | sub-item 0 | sub-item 1 ...".
inline QStringList ListRows(const QAbstractItemView *list)
{
    QStringList rows;
    for (int r = 0; r < ListView::RowCount(list); ++r)
        rows << RowCells(list, r).join(QStringLiteral(" | "));
    return rows;
}

// The last item of a list; an empty text for none, so that a check fails instead of crashing.
inline QString LastOf(const QStringList &list)
{
    return list.isEmpty() ? QString() : list.last();
}

// The first column of every row of a statement, as texts.
inline QStringList Texts(const FormsFixture &f, const QString &sql)
{
    QStringList texts;
    for (const QVariant &v : SqlColumn(f.folder.File(QStringLiteral("KKAL.mdb")), sql))
        texts << v.toString();
    return texts;
}

// Types the text into a widget key by key, Cyrillic letters included.
inline void TypeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Leaves a field with Tab, as the user moves on to the next one. Focus moves only within the
// active window, and the offscreen platform activates no dialog by itself.
inline void Leave(QLineEdit *field)
{
    QApplication::setActiveWindow(field->window());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
}

inline void Seed(const FormsFixture &f, const QString &sql)
{
    SqlExec(f.folder.File(QStringLiteral("KKAL.mdb")), sql);
}
