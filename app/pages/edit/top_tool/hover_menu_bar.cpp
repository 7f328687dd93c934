#include "pages/edit/top_tool/hover_menu_bar.h"

#include "widget/kit_text.h"

#include <QAction>
#include <QMenu>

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
    if (!m_menu->isVisible())
        m_menu->popup(mapToGlobal(QPoint(0, height())));
}
