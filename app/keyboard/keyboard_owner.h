#pragma once
// The one place that says where the window's keys go when nothing in front claims them: the top
// layer over the window (a dialog or the loading overlay), else the board of the label in front
// or the text box it handed the keys to, else the home page. Layers ask it when they close,
// boards register with it, and a keyboard that falls to nothing comes back through it.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class KeyboardOwner : public QObject {
    Q_OBJECT
public:
    struct Board {
        // The board's key listener.
        QPointer<QWidget> keys;
        // The board is the front tab's, with the editor in front.
        std::function<bool()> inFront;
        // The text box the board handed the keys to; null when the board keeps them.
        std::function<QWidget*()> handedTo;
    };

    explicit KeyboardOwner(QObject* parent = nullptr);

    void setTopLayer(std::function<QWidget*()> topLayer) { m_topLayer = std::move(topLayer); }
    void setHome(QWidget* home) { m_home = home; }
    // Registered while `guard` lives.
    void addBoard(QObject* guard, Board board);

    // Where the keys belong now.
    QWidget* target() const;
    // Gives the keys to target(), or to `before` when that is shown inside the top layer or the
    // home page (the control a closed dialog was opened from).
    void settle(QWidget* before = nullptr);

private:
    struct Entry {
        QPointer<QObject> guard;
        Board board;
    };
    const Entry* frontBoard() const;
    void focusFell();

    std::function<QWidget*()> m_topLayer;
    QPointer<QWidget> m_home;
    std::vector<Entry> m_boards;
    bool m_settlePending = false;
};

// The owner of the window's keyboard, made on first use and kept with the application; nullptr
// without one.
KeyboardOwner* keyboardOwner();
