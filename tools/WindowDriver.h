// Drives the program's windows from a tool as a user would: controls are found by their object
// names, buttons pressed, rows clicked, modal windows answered once they are up. A missing name
// stops the tool with a message that names it.
#pragma once

#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>

[[noreturn]] void Fail(const QString &what);

// The top-level window with this object name.
QWidget *Window(const QString &name);
// A control of a window by its object name.
template <class T> T *Control(QWidget *window, const QString &name)
{
    T *control = window->findChild<T *>(name);
    if (!control)
        Fail(QStringLiteral("%1 has no control named %2").arg(window->objectName(), name));
    return control;
}

void Press(QWidget *window, const QString &button);
// Clicks the row whose first cell reads `text`, opening the tree nodes above it.
void ClickRow(QWidget *window, const QString &view, const QString &text);
// Replaces the text of a line edit by typing.
void Type(QWidget *window, const QString &edit, const QString &text);
// Answers a file dialog with this file's full name and accepts; stops the tool when the dialog
// stays open.
void ChooseFile(QWidget *fileDialog, const QString &file);
// Runs `answer` on the modal window named `name` once it is up; `opener` opens it.
void WithModal(const QString &name, const std::function<void(QWidget *)> &answer,
               const std::function<void()> &opener);

// One entry of a day, as the user enters it through the entry dialog.
struct TEntry {
    QString group;
    QString product;
    QTime time;
    QString grams;    // the amount in grams, or
    QString measure;  // a measure of the product
    QString portions; // and how many of it
};
TEntry Grams(const QString &group, const QString &product, QTime time, const QString &grams);
TEntry Portions(const QString &group, const QString &product, QTime time, const QString &measure,
                const QString &count);

// Enters one product through the main window and the entry dialog; `filled` sees the dialog
// filled in, before "Да" is pressed.
void AddEntry(QWidget *main, const TEntry &entry,
              const std::function<void(QWidget *)> &filled = {});

// Enters the small day the pictures show, three meals in grams and in portions; the last entry
// takes two slices of bread into the lunch, and `bread` sees its dialog filled in.
void EnterSmallDay(QWidget *main, const std::function<void(QWidget *)> &bread);
