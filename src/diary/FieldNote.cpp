/*
 * Gives diary labels a colour pair that holds in any palette. SetFieldNote shows or hides a note
 * under a field and copies it into the field's accessible description. MakeNotice styles a
 * wrapping notice. Both go through FixColours.
 */
#include "FieldNote.h"

#include <QLabel>
#include <QPalette>

namespace {

void FixColours(QLabel *label, const QColor &text, const QColor &background)
{
    QPalette palette = label->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Window, background);
    }
    label->setPalette(palette);
    // Without auto fill the Window colour is not painted behind the text.
    label->setAutoFillBackground(true);
    label->setMargin(3);
}

} // namespace

void SetFieldNote(QLabel *note, QWidget *field, const QString &text)
{
    // #8a1c1c on #fde7e9: contrast 7,9 : 1.
    FixColours(note, QColor(0x8a, 0x1c, 0x1c), QColor(0xfd, 0xe7, 0xe9));
    note->setText(text);
    note->setVisible(!text.isEmpty());
    field->setAccessibleDescription(text);
}

void MakeNotice(QLabel *notice)
{
    // #3d2e00 on #fff4ce: contrast 12 : 1.
    FixColours(notice, QColor(0x3d, 0x2e, 0x00), QColor(0xff, 0xf4, 0xce));
    notice->setWordWrap(true);
}
