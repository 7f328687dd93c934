/*
 * Lays out a left arrow, a clipped row of items and a right arrow, and shifts the row by a fixed
 * step. Each built item is wrapped in a TagSlot that turns a mouse release into a call of
 * onItemTap with the item's index, while the arrows go through scrollBy, which moves the hidden
 * horizontal scroll bar. The items are built once, in the constructor.
 */
#include "widget/views/type_tag_widget.h"

#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/drop_arrow_view.h"
#include "widget/kit_icons.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Reports a tap on its item to the strip.
class TagSlot : public QWidget {
public:
    TagSlot(QWidget* item, std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(item);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Qt sends the release to the widget that got the press, so the pointer may have left it
        // by now: such a release is no tap.
        if (rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

TypeTagWidget::TypeTagWidget(QScrollArea* scroll, int itemCount, std::function<void(int)> onItemTap,
                             std::function<QWidget*(int)> itemBuilder, double width, std::optional<double> height,
                             QWidget* parent)
    : QWidget(parent)
    , m_scroll(scroll)
{
    const int h = qRound(height.value_or(uiRatio(40)));
    setFixedSize(qRound(width), h);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto arrow = [&](kit::IconDirection d, std::function<void()> tap) {
        return appButton({.title = {}, .onTap = std::move(tap), .width = uiRatio(20), .height = double(h),
                          .bgColor = QColor(Qt::white), .radius = 4, .customChild = new DropArrowView(d)},
                         this);
    };
    const int step = qRound(uiRatio(200));
    m_left = arrow(kit::IconDirection::Left, [this, step] { scrollBy(-step); });
    m_right = arrow(kit::IconDirection::Right, [this, step] { scrollBy(step); });

    // Reparenting gives this widget ownership of the caller's area, which must not be null.
    m_scroll->setParent(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip keeps its own width instead of being fitted to the viewport, which is what leaves
    // something to scroll.
    m_scroll->setWidgetResizable(false);
    // The viewport gets what the two arrows of uiRatio(20) leave: if uiRatio(40) is 40, a width of
    // 300 gives 260.
    m_scroll->setFixedSize(qRound(width - uiRatio(40)), h);
    auto* strip = new QWidget;
    auto* tags = new QHBoxLayout(strip);
    const int side = qRound(uiRatio(10));
    tags->setContentsMargins(side, 0, side, 0);
    // Without a builder each place gets an empty widget. The index is captured by value, as the
    // lambda outlives the loop.
    for (int i = 0; i < itemCount; ++i)
        tags->addWidget(new TagSlot(itemBuilder ? itemBuilder(i) : new QWidget, [onItemTap, i] {
            if (onItemTap)
                onItemTap(i);
        }));
    strip->setFixedHeight(h);
    strip->adjustSize();
    m_scroll->setWidget(strip);

    row->addWidget(m_left);
    row->addWidget(m_scroll);
    row->addWidget(m_right);
}

// Back never below the start, on never beyond the end.
void TypeTagWidget::scrollBy(int delta)
{
    // The policy set in the constructor only hides the bar; its range still follows the strip.
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    // From 150 a step of -200 gives -50, which is clamped to the minimum, 0.
    bar->setValue(std::clamp(bar->value() + delta, bar->minimum(), bar->maximum()));
}

TypeTagWidget* typeTagWidget(QScrollArea* scroll, int itemCount, std::function<void(int)> onItemTap,
                             std::function<QWidget*(int)> itemBuilder, double width, std::optional<double> height,
                             QWidget* parent)
{
    return new TypeTagWidget(scroll, itemCount, std::move(onItemTap), std::move(itemBuilder), width, height, parent);
}
