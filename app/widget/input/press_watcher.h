#pragma once
// Sees every mouse press in the application while installed on it (fields that finish their
// entry on a tap outside install it while they have the focus).
#include <QMouseEvent>
#include <QObject>

#include <functional>

class PressWatcher : public QObject {
public:
    PressWatcher(std::function<void(QMouseEvent*)> onPress, QObject* parent)
        : QObject(parent)
        , m_onPress(std::move(onPress))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_onPress(static_cast<QMouseEvent*>(event));
        return false;
    }

private:
    std::function<void(QMouseEvent*)> m_onPress;
};
