#include "widget/clear_layout.h"

#include <QLayout>
#include <QWidget>

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Gone from view at once, not only when the event loop deletes it.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}
