#pragma once
// The rows of the shortcut key table: each command's description key, the picture of its key
// combination and the factor that sizes the picture.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

struct ShortCK {
    QString titleKey;
    QString imagePath;
    double widthFactor = 1;
};

// The 24 rows in the table's order, built anew at each call.
QList<ShortCK> getRowData();

// The picture size of a factor in design pixels: 1, 2 and 2.5 have their own widths, any
// other factor the widest.
QSize shortcutPictureSize(double widthFactor);

// The keys drawn in the picture of a row, from the editor's own key sets.
QStringList shortcutKeyCaps(const QString& titleKey);
