#pragma once
// What a user cannot reach or read on a screen: enabled controls that lie outside the visible
// part of their window where no scroll area can bring them in, fixed-size texts that do not
// fit their box, and rich texts (which never elide) given less room than they need.
#include <QString>
#include <QStringList>

class QWidget;

namespace layout_check {

// The findings of one screen, each a line naming `where`, the widget and what hides it.
QStringList problems(QWidget* window, const QString& where);

} // namespace layout_check
