/*
 * Keeps one page visible below a strip of labels that the widget paints itself. A press is turned
 * into a tab index by tab_frame; a new index updates the index, the previous index and the
 * progress together, rebuilds the pages, and only then reaches the owner's callback. Painting
 * reads those same three values: the progress places the raised tab, and the two indexes decide
 * which labels get a blended style.
 */
#include "widget/tab/tab_container.h"

#include "widget/kit_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Interpolates colour and weight; the size stays the unselected one and is scaled instead.
AppTextStyle lerpStyle(const AppTextStyle& from, const AppTextStyle& to, double t)
{
    // Fields that are not blended switch over at the halfway point. Weights 400 and 700 at t = 0.5
    // give 550.
    AppTextStyle s = t >= 0.5 ? to : from;
    const QColor a = QColor::fromRgba(from.color), b = QColor::fromRgba(to.color);
    s.color = qRgba(qRound(a.red() + (b.red() - a.red()) * t), qRound(a.green() + (b.green() - a.green()) * t),
                    qRound(a.blue() + (b.blue() - a.blue()) * t), qRound(a.alpha() + (b.alpha() - a.alpha()) * t));
    s.fontWeight = qRound(from.fontWeight + (to.fontWeight - from.fontWeight) * t);
    s.fontSize = from.fontSize;
    return s;
}

} // namespace

// m_s must be initialised first, since the count and index are read from it. An initial index of 5
// with three tabs becomes 2; with no tabs the inner max keeps the clamp range valid at 0..0.
TabContainer::TabContainer(TabContainerSettings settings, QWidget* parent)
    : QWidget(parent)
    , m_s(std::move(settings))
    , m_tabCount(int(m_s.tabs.size()))
    , m_index(std::clamp(m_s.initialIndex, 0, std::max(0, m_tabCount - 1)))
    , m_previous(m_index)
    , m_progress(m_index)
{
    m_pages = new QStackedWidget(this);
    buildChild();
    // A repaint is enough for the labels, because their texts are looked up while painting.
    onLanguageChanged(this, [this] { update(); });
}

double TabContainer::tabLength() const
{
    return tab_frame::tabLength(width(), m_tabCount, m_s.tabMaxLength);
}

QWidget* TabContainer::currentPage() const
{
    return m_pages->currentWidget();
}

QSize TabContainer::sizeHint() const
{
    const QSize page = m_pages->sizeHint();
    return QSize(page.width(), page.height() + qRound(m_s.tabExtent));
}

QSize TabContainer::minimumSizeHint() const
{
    const QSize page = m_pages->minimumSizeHint();
    return QSize(page.width(), page.height() + qRound(m_s.tabExtent));
}

// All pages are built again from scratch; only the selected one shows, and the area is as
// large as the largest page.
void TabContainer::buildChild()
{
    // Taking a page out of the stack does not delete it. deleteLater puts the deletion off until
    // the event loop runs, so a page whose code is still on the call stack stays valid.
    while (QWidget* old = m_pages->widget(0)) {
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    // A missing builder still yields a blank page, which keeps page numbers in step with tab
    // numbers.
    for (const auto& build : m_s.children)
        m_pages->addWidget(build ? build() : new QWidget);
    if (m_index < m_pages->count())
        m_pages->setCurrentIndex(m_index);
    updateGeometry();
}

void TabContainer::resizeEvent(QResizeEvent*)
{
    const int extent = qRound(m_s.tabExtent);
    m_pages->setGeometry(0, extent, width(), std::max(0, height() - extent));
}

void TabContainer::mousePressEvent(QMouseEvent* event)
{
    // The selection reacts when the tap goes down.
    const auto index = tab_frame::tabIndexAt(event->position(), width(), m_tabCount, m_s.tabMaxLength, m_s.tabExtent);
    if (index)
        animateTo(*index);
}

void TabContainer::animateTo(int index)
{
    // Pressing the selected tab must not rebuild the pages, or their state would be lost.
    if (index == m_index || m_tabCount < 2)
        return;
    // The old index is saved before it is overwritten; buildChild then reads the new one, and the
    // callback runs last, when the state is complete.
    m_previous = m_index;
    m_index = index;
    // The change takes no time: the value jumps to the new index.
    m_progress = index;
    update();
    buildChild();
    if (m_s.onChanged)
        m_s.onChanged(m_index);
}

void TabContainer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_s.color);
    p.drawPath(tab_frame::outline(size(), m_s.tabExtent, m_progress, tabLength(), m_s.tabBorderRadius));
    for (int i = 0; i < m_tabCount; ++i)
        paintLabel(p, i);
}

void TabContainer::paintLabel(QPainter& p, int i)
{
    // Equal indexes would divide by zero. A move from 1 to 3 with progress 3 gives 2 / 2 = 1, the
    // finished state.
    const double t = m_previous == m_index ? 1.0 : (m_progress - m_previous) / double(m_index - m_previous);
    const double unselectedSize = std::max(1.0, m_s.unselectedTextStyle.fontSize);
    // With sizes 10 and 15 the ratio is 1.5: at t = 1 the selected label is scaled by 1.5 and the
    // previous one by 1.
    const double r = m_s.selectedTextStyle.fontSize / unselectedSize;
    AppTextStyle style = m_s.unselectedTextStyle;
    double scale = 1;
    if (i == m_index) {
        style = lerpStyle(m_s.unselectedTextStyle, m_s.selectedTextStyle, t);
        scale = 1 + (r - 1) * t;
    } else if (i == m_previous) {
        style = lerpStyle(m_s.unselectedTextStyle, m_s.selectedTextStyle, 1 - t);
        scale = r + (1 - r) * t;
    }

    const QString text = kitText(m_s.tabs.at(i));
    const QFont font = style.font();
    const QFontMetricsF fm(font);
    const double length = tabLength();
    const QRectF slot = tab_frame::labelRect(i, QSizeF(fm.horizontalAdvance(text), fm.height()), length, m_s.tabExtent);
    if (slot.width() <= 0 || slot.height() <= 0)
        return;
    const bool overflows = fm.horizontalAdvance(text) > slot.width();

    // The label is drawn into its own layer so that an overflowing end fades out.
    const qreal dpr = devicePixelRatioF();
    // The layer is sized in device pixels, so a 100 × 20 slot at ratio 2 gets 200 × 40 pixels,
    // while drawing stays in logical units.
    QImage layer((slot.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::TextAntialiasing);
        lp.setFont(font);
        lp.setPen(QColor::fromRgba(style.color));
        const QRectF local(QPointF(0, 0), slot.size());
        lp.drawText(local, (overflows ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, text);
        if (overflows) {
            // The fade covers the last quarter: in a slot 80 wide it runs from 60 to 80.
            // DestinationIn keeps the text's colour and uses only the gradient's alpha.
            QLinearGradient fade(local.right() - local.width() * 0.25, 0, local.right(), 0);
            fade.setColorAt(0, Qt::black);
            fade.setColorAt(1, Qt::transparent);
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            lp.fillRect(local, fade);
        }
    }
    p.save();
    // Moving the origin to the slot's centre makes the label grow in place instead of away from
    // the widget's corner.
    p.translate(slot.center());
    p.scale(scale, scale);
    p.translate(-slot.center());
    p.drawImage(slot.topLeft(), layer);
    p.restore();
}
