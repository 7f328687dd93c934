#include "widget/tab/contained_tab_bar_view.h"

#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/drop_arrow_view.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/tab/tab_next_privous_vm.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QWheelEvent>

// The fixed tab bar: tabs share the width, the selected one is underlined.
class ContainedTabBar : public QWidget {
public:
    ContainedTabBar(QStringList tabs, const TabBarProperties& props, QWidget* parent)
        : QWidget(parent)
        , m_tabs(std::move(tabs))
        , m_props(props)
    {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
        onLanguageChanged(this, [this] { update(); });
    }

    std::function<void(int)> onTap;
    int selected = 0;

    QString title(int index) const { return index >= 0 && index < m_tabs.size() ? kitText(m_tabs.at(index)) : QString(); }
    void setProperties(const TabBarProperties& props)
    {
        m_props = props;
        update();
    }
    // The part of the bar the user sees, between the arrows and inside the box.
    void setShown(QRectF shown)
    {
        m_shown = shown;
        update();
    }

    int tabAt(QPointF pos) const
    {
        if (m_tabs.isEmpty() || pos.x() < 0 || pos.x() >= width())
            return -1;
        return std::min(int(m_tabs.size()) - 1, int(pos.x() / (double(width()) / m_tabs.size())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_tabs.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Nothing of the bar shows under the arrows: not the hover, nor a scrolled-away underline.
        if (!m_shown.isEmpty())
            p.setClipRect(m_shown);
        const double w = double(width()) / m_tabs.size();
        p.setFont(m_props.labelStyle.font());
        const QFontMetrics metrics = p.fontMetrics();
        p.setPen(QColor::fromRgba(m_props.labelStyle.color));
        for (int i = 0; i < m_tabs.size(); ++i) {
            const QRectF tab(i * w, 0, w, height());
            if (i == m_hover && i != selected)
                p.fillRect(tab, QColor(0, 0, 0, 10));
            const QRectF inView = m_shown.isEmpty() ? tab : tab.intersected(m_shown);
            if (inView.width() <= 0)
                continue;
            QString text = metrics.elidedText(title(i), Qt::ElideRight, int(w));
            const double textWidth = std::min(w, double(metrics.horizontalAdvance(text)));
            QRectF place = tab;
            // A title the arrows or the box would cut moves into the part of its tab in view,
            // shortened when that part is narrow: no title is cut, and no tab in view is blank.
            if (tab.center().x() - textWidth / 2 < inView.left() || tab.center().x() + textWidth / 2 > inView.right()) {
                place = inView.adjusted(kTitleInset, 0, -kTitleInset, 0);
                if (place.width() <= 0)
                    continue;
                text = metrics.elidedText(title(i), Qt::ElideRight, int(place.width()));
            }
            p.drawText(place, Qt::AlignCenter, text);
        }
        const QMargins pad = m_props.indicatorPadding;
        const QRectF line(selected * w + pad.left(), height() - 2 - pad.bottom(), w - pad.left() - pad.right(), 2);
        p.fillRect(line, m_props.indicatorColor);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const int i = tabAt(event->position());
        if (i >= 0 && onTap)
            onTap(i);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const int i = tabAt(event->position());
        if (i != m_hover) {
            m_hover = i;
            update();
        }
    }
    void leaveEvent(QEvent*) override
    {
        m_hover = -1;
        update();
    }

private:
    // The room a moved title keeps from an arrow or the box's edge.
    static constexpr double kTitleInset = 8;

    QStringList m_tabs;
    TabBarProperties m_props;
    QRectF m_shown;
    int m_hover = -1;
};

namespace {

// The arrow buttons: plain units, as the bar's own geometry.
constexpr double kArrowWidth = 20;
constexpr double kArrowHeight = 40;
constexpr double kStartInset = 30;

} // namespace

ContainedTabBarView::ContainedTabBarView(QStringList tabs, std::vector<QWidget*> views, TabBarProperties properties,
                                         std::function<void(int)> onChange, QWidget* parent)
    : QWidget(parent)
    , m_props(std::move(properties))
    , m_onChange(std::move(onChange))
    , m_tabCount(int(tabs.size()))
{
    m_barBox = new QWidget(this);
    if (m_props.background)
        m_background = m_props.background();
    if (m_background)
        m_background->setParent(m_barBox);
    m_bar = new ContainedTabBar(std::move(tabs), m_props, m_barBox);
    m_bar->onTap = [this](int i) { selectTab(i); };

    auto makeArrow = [this](kit::IconDirection direction, std::function<void()> tap) {
        return appButton({.title = {}, .onTap = std::move(tap), .width = kArrowWidth, .height = kArrowHeight,
                          .bgColor = QColor(Qt::white), .radius = 4, .customChild = new DropArrowView(direction)},
                         m_barBox);
    };
    // A step is one tab, not a fixed 200: the tabs share the bar, so a step lands a tab's edge on
    // the arrow's and leaves no title cut under it.
    m_previous = makeArrow(kit::IconDirection::Left, [this] { tabNextPrivousVMProvider().read()->previous(tabWidth()); });
    m_next = makeArrow(kit::IconDirection::Right, [this] {
        tabNextPrivousVMProvider().read()->next(tabWidth(), m_props.barWidth.value_or(0), m_props.areaWidth.value_or(0));
    });

    m_pages = new QStackedWidget(this);
    for (QWidget* view : views)
        m_pages->addWidget(view);

    m_shift = tabNextPrivousVMProvider().read()->state();
    m_shiftWatch = tabNextPrivousVMProvider().watch([this](const double& shift) {
        m_shift = shift;
        layoutParts();
    });
    layoutParts();
}

ContainedTabBarView::~ContainedTabBarView() = default;

void ContainedTabBarView::setProperties(TabBarProperties properties)
{
    const double oldStep = tabWidth();
    const bool resized = properties.barWidth != m_props.barWidth || properties.areaWidth != m_props.areaWidth;
    m_props = std::move(properties);
    m_bar->setProperties(m_props);
    // A shift kept from the old widths could leave an empty slot at the bar's end, or a title cut
    // under an arrow, until an arrow was pressed.
    if (resized && overflows())
        tabNextPrivousVMProvider().read()->refit(oldStep, tabWidth(), *m_props.barWidth, m_props.areaWidth.value_or(0));
    layoutParts();
}

QString ContainedTabBarView::tabTitle(int index) const
{
    return m_bar->title(index);
}

QWidget* ContainedTabBarView::tabBar() const
{
    return m_bar;
}

double ContainedTabBarView::tabWidth() const
{
    return m_props.barWidth.value_or(0) / std::max(1, m_tabCount);
}

bool ContainedTabBarView::overflows() const
{
    return m_props.barWidth && *m_props.barWidth > m_props.areaWidth.value_or(0);
}

double ContainedTabBarView::barLeft() const
{
    return m_bar->x();
}

QRect ContainedTabBarView::barBoxGeometry() const
{
    return m_barBox->geometry();
}

void ContainedTabBarView::selectTab(int index)
{
    // The bar's tabs were fixed at creation; a tap on the selected tab reports nothing.
    if (index < 0 || index >= m_tabCount || index >= m_pages->count() || index == m_index)
        return;
    m_index = index;
    m_bar->selected = index;
    m_bar->update();
    m_pages->setCurrentIndex(index);
    if (m_onChange)
        m_onChange(index);
}

void ContainedTabBarView::resizeEvent(QResizeEvent*)
{
    layoutParts();
}

// A horizontal swipe on a touchpad turns the page once it has gone a third of the width.
void ContainedTabBarView::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    if (std::abs(delta.x()) <= std::abs(delta.y())) {
        event->ignore();
        return;
    }
    m_swipe += delta.x();
    const double threshold = std::max(1, width()) / 3.0;
    if (std::abs(m_swipe) >= threshold) {
        const int target = m_index + (m_swipe < 0 ? 1 : -1);
        m_swipe = 0;
        selectTab(target);
    }
    event->accept();
}

void ContainedTabBarView::layoutParts()
{
    const bool start = m_props.alignment == TabBarAlignment::Start;
    const double boxW = m_props.areaWidth ? *m_props.areaWidth : m_props.barWidth.value_or(width());
    const int barH = qRound(m_props.barHeight);
    const int boxX = start ? 0 : width() - qRound(boxW);
    m_barBox->setGeometry(boxX, 0, qRound(boxW), barH);

    if (m_background) {
        const QSize bg = m_background->sizeHint().boundedTo(m_barBox->size());
        m_background->setGeometry((m_barBox->width() - bg.width()) / 2, (barH - bg.height()) / 2, bg.width(), bg.height());
    }
    if (!m_props.barWidth) {
        m_bar->setGeometry(0, 0, m_barBox->width(), barH);
    } else {
        const int barW = qRound(*m_props.barWidth);
        int left = 0;
        if (start)
            left = qRound(overflows() ? m_shift : kStartInset);
        else
            left = m_barBox->width() - barW;
        m_bar->setGeometry(left, 0, barW, barH);
    }
    const bool arrows = overflows();
    // The arrows are never taller than the bar they stand in.
    for (AppButton* arrow : {m_previous, m_next})
        arrow->setFixedSize(arrow->width(), std::min(qRound(kArrowHeight), barH));
    m_previous->setVisible(arrows);
    m_next->setVisible(arrows);
    const int arrowY = (barH - m_previous->height()) / 2;
    m_previous->move(0, arrowY);
    m_next->move(m_barBox->width() - m_next->width(), arrowY);
    m_previous->raise();
    m_next->raise();
    QRect shown = m_barBox->rect();
    if (arrows) {
        shown.setLeft(m_previous->geometry().right() + 1);
        shown.setRight(m_next->geometry().left() - 1);
    }
    m_bar->setShown(QRectF(shown.translated(-m_bar->pos())));

    m_pages->setGeometry(0, barH, width(), std::max(0, height() - barH));
}
