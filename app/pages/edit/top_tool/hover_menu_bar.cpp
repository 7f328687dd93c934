#include "pages/edit/top_tool/hover_menu_bar.h"

#include "widget/kit_text.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

HoverMenuBar::HoverMenuBar(QWidget* parent)
    : QWidget(parent)
    , m_menu(new QMenu(this))
{
    setAttribute(Qt::WA_Hover);
}

void HoverMenuBar::addEntry(const QString& key, std::function<void()> action)
{
    QAction* entry = m_menu->addAction(kitText(key));
    entry->setObjectName(key);
    connect(entry, &QAction::triggered, this, [action = std::move(action)] {
        if (action)
            action();
    });
    onLanguageChanged(entry, [entry, key] { entry->setText(kitText(key)); });
}

void HoverMenuBar::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_menu->isVisible())
        return;
    // Below the bar, from its left edge, but never past the window's edges: the bars sit at
    // the window's far end in the smallest window.
    const QSize size = m_menu->sizeHint();
    const QRect inside(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    QPoint at = mapToGlobal(QPoint(0, height()));
    at.setX(std::clamp(at.x(), inside.left(), std::max(inside.left(), inside.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), inside.top(), std::max(inside.top(), inside.bottom() + 1 - size.height())));
    m_menu->popup(at);
}
