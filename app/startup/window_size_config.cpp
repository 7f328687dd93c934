/*
 * Converts the layout constants to logical pixels and puts them as size limits on whichever window
 * holds the view. The keeper applies them when built and again when the view changes parent.
 */
#include "startup/window_size_config.h"

#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"

#include <QEvent>

#include <cmath>

WindowSizeRules windowSizeConfig()
{
    screenIns().displaySize();
    const double ratio = screenIns().devicePixelRatio() > 0 ? screenIns().devicePixelRatio() : 1.0;
    // With a ratio of 1.5, 1200 physical pixels become 800 logical ones.
    auto logical = [ratio](double w, double h) { return QSize(int(std::lround(w / ratio)), int(std::lround(h / ratio))); };
    return {logical(kAppMinWidth(), kAppMinHeight()), logical(kAppMaxWidth(), kAppMaxHeight())};
}

WindowSizeKeeper::WindowSizeKeeper(QWidget* view, WindowSizeRules rules)
    : QObject(view)
    , m_view(view)
    , m_rules(rules)
{
    view->installEventFilter(this);
    apply();
}

bool WindowSizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::ParentChange)
        apply();
    return false;
}

void WindowSizeKeeper::apply()
{
    if (!m_view)
        return;
    QWidget* window = m_view->window();
    // A window already handled is left alone, since resizing it again would undo the user's own
    // size.
    if (window == m_applied)
        return;
    m_applied = window;
    window->setMinimumSize(m_rules.minimum);
    window->setMaximumSize(m_rules.maximum);
    window->resize(m_rules.minimum);
}
