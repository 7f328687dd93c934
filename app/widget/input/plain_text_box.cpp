/*
 * Lets only the plain text of pasted or dropped data into the box, or nothing at all.
 */
#include "widget/input/plain_text_box.h"

#include <QMimeData>

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    if (canInsertFromMimeData(source))
        insertPlainText(source->text());
}
