#include "widget/input/text_entry.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool isTextEntry(const QWidget* widget)
{
    if (!widget)
        return false;
    // The multi-line boxes take the focus on their viewport's parent, the box itself.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
           || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}
