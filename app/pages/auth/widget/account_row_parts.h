#pragma once
// Small views shared by the account rows: the light grey forward arrow, an asset icon of a
// fixed size, and a right-hand box that lays views out from the right edge.
#include <QList>
#include <QString>

class QWidget;

namespace AccountRowParts {

// A rounded forward arrow, 20 high, in light grey.
QWidget* forwardArrow(QWidget* parent = nullptr);
// The asset picture at `path`, drawn into a box of width × height design pixels.
QWidget* assetIcon(const QString& path, double width, double height, QWidget* parent = nullptr);
// `views` side by side, aligned right, `gap` design pixels before each.
QWidget* rightAligned(const QList<QWidget*>& views, double gap, QWidget* parent = nullptr);

} // namespace AccountRowParts
