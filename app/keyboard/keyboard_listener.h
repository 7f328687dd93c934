#pragma once
// The shortcut detector around the editor board: turns key sets into editor requests, tracks
// Ctrl (left Control or left Meta only) for click selection, and Ctrl/Alt with the wheel.
#include "keyboard/keyboard_focus.h"
#include "keyboard/keyboard_intent.h"
#include "keyboard/shortcut_matcher.h"

#include <QWidget>

#include <functional>
#include <map>

struct KeyboardCallbacks {
    // One request per intent that does something; the arrow combinations have none.
    std::map<KeyboardIntent, std::function<void()>> requests;
    std::function<void(bool held)> onControl;
    std::function<void(bool zoomIn)> onControlWheel;
    std::function<void(bool up)> onAltWheel;
    // The board came on screen: its tab was chosen or the editor came back in front.
    std::function<void()> onShown;
};

class KeyboardListener : public QWidget {
    Q_OBJECT
public:
    KeyboardListener(QWidget* board, std::shared_ptr<const FocusNode> focusNode, KeyboardCallbacks callbacks,
                     QWidget* parent = nullptr);

    const FocusNode& focusNode() const { return *m_focusNode; }
    bool controlFlag() const { return m_control; }
    bool altFlag() const { return m_alt; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void outerLayer(const QKeyEvent& event);

    std::shared_ptr<const FocusNode> m_focusNode;
    KeyboardCallbacks m_callbacks;
    ShortcutMatcher m_matcher;
    bool m_control = false;
    bool m_alt = false;
};

// Left Control or left Meta (the Windows key): the only keys that start the Ctrl-held state.
bool isLeftControlOrMeta(const QKeyEvent& event);

KeyboardListener* keyboardListener(QWidget* board, std::shared_ptr<const FocusNode> focusNode,
                                   KeyboardCallbacks callbacks, QWidget* parent = nullptr);
