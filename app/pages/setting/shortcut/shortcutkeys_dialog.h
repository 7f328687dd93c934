#pragma once
// The shortcut key table: for each editor command a picture of its keys and its description,
// in a scrolling list. Documentation only; the rows do nothing when tapped.
#include <QWidget>

class ShortcutkeysDialog : public QWidget {
    Q_OBJECT
public:
    // `width` and `height` are already scaled.
    ShortcutkeysDialog(double width, double height, QWidget* parent = nullptr);
};

// Opens the table in the common dialog frame over the window, 550 u wide.
void showShortcutkeysDialog();
