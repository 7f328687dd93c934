#include "widget/input/plain_text_box.h"

#include <QMimeData>

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const QString text = source->text();
    if (!text.isEmpty())
        insertPlainText(text);
}
