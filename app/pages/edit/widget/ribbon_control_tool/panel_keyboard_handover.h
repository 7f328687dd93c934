#pragma once
// Hands the keyboard between the canvas and a panel's one-line field: while the field holds the
// focus the canvas gives up the keyboard, so keys reach the field and not the canvas shortcuts.
#include <QObject>

class QWidget;

class PanelKeyboardHandover : public QObject {
    Q_OBJECT
public:
    // Watches `field`; lives as its child.
    static void install(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
