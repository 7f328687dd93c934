/*
 * Covers the parent window with a layer that paints a mask and holds one content widget, centred,
 * set against the window's edges or attached to a target widget. The setters store their values
 * and leave the geometry to relayout(), which must run again when the window, target or content
 * changes size or place. A layer that blocks input reports presses beside the content and the
 * Escape key through callbacks and does not close itself. Tab and the first focus stay among the
 * controls inside it.
 */
#include "widget/overlay/overlay_layer.h"

#include "widget/input/text_entry.h"
#include "widget/overlay/overlay_entrance.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

OverlayLayer::OverlayLayer(QWidget* window, QWidget* content, QColor mask, bool blocksInput)
    : QWidget(window)
    , m_mask(mask)
{
    // The attribute covers the children too, so clicks pass through the content to the window
    // below.
    if (!blocksInput)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(blocksInput ? Qt::StrongFocus : Qt::NoFocus);
    setContent(content);
}

void OverlayLayer::setContent(QWidget* content)
{
    if (m_content == content)
        return;
    // Deleted later, so that the content can be replaced from within one of its own event
    // handlers.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        // setParent() hides a widget, so it has to be shown again.
        m_content->show();
    }
    relayout();
}

void OverlayLayer::placeAligned(Qt::Alignment alignment)
{
    m_placement = Placement::Aligned;
    m_alignment = alignment;
    relayout();
}

// The alignment names the side of the target on which the view opens. The target must lie inside
// the parent window, as mapTo() requires.
void OverlayLayer::placeAttached(QWidget* target, Qt::Alignment alignment, QPointF offset)
{
    m_placement = Placement::Attached;
    m_target = target;
    m_alignment = alignment;
    m_offset = offset;
    relayout();
}

void OverlayLayer::relayout()
{
    // Placed anew, the overlay shows as it is: the picture of its entrance shows it as it was.
    delete findChild<OverlayEntrance*>(QString(), Qt::FindDirectChildrenOnly);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    if (!m_content)
        return;
    // Runs before the size is read, so a resize of the content made here counts in this layout.
    if (m_fit)
        m_fit(size());
    const QSize size = m_content->size().isEmpty() ? m_content->sizeHint() : m_content->size();
    // Centred unless changed below, each axis by itself: AlignTop alone keeps x in the middle, and
    // so does an attached view whose target is null.
    QPoint pos((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (m_placement == Placement::Aligned) {
        if (m_alignment & Qt::AlignTop)
            pos.setY(0);
        else if (m_alignment & Qt::AlignBottom)
            pos.setY(height() - size.height());
        if (m_alignment & Qt::AlignLeft)
            pos.setX(0);
        else if (m_alignment & Qt::AlignRight)
            pos.setX(width() - size.width());
    } else if (m_placement == Placement::Attached && m_target) {
        const QRect t(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
        // The anchor point on the target, moved by the offset; the view opens away from it.
        QPointF anchor(t.center().x() + 0.5, t.center().y() + 0.5);
        // QRect::bottom() is the last row inside, hence the 1: a target at y 100, 30 high, has
        // bottom() 129 and the view starts at 130.
        if (m_alignment & Qt::AlignBottom)
            anchor.setY(t.bottom() + 1);
        else if (m_alignment & Qt::AlignTop)
            anchor.setY(t.top());
        if (m_alignment & Qt::AlignLeft)
            anchor.setX(t.left());
        else if (m_alignment & Qt::AlignRight)
            anchor.setX(t.right() + 1);
        anchor += m_offset;
        // With AlignTop, a view 50 high over an anchor at y 100 starts at 50. The max with 0 below
        // keeps the clamp's range valid for a view larger than the window, which then starts at 0.
        double x = anchor.x() - size.width() / 2.0;
        double y = anchor.y() - size.height() / 2.0;
        if (m_alignment & Qt::AlignBottom)
            y = anchor.y();
        else if (m_alignment & Qt::AlignTop)
            y = anchor.y() - size.height();
        if (m_alignment & Qt::AlignLeft)
            x = anchor.x() - size.width();
        else if (m_alignment & Qt::AlignRight)
            x = anchor.x();
        // Kept inside the window.
        pos = QPoint(qRound(std::clamp(x, 0.0, double(std::max(0, width() - size.width())))),
                     qRound(std::clamp(y, 0.0, double(std::max(0, height() - size.height())))));
    }
    m_content->setGeometry(QRect(pos, size));
    // Cuts the target's rectangle out of the layer, so it is neither darkened nor blocked there.
    // Worked out on each layout, as the target may have moved.
    if (m_targetThrough && m_target)
        setMask(QRegion(rect()) - QRegion(QRect(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size())));
}

void OverlayLayer::letTargetThrough()
{
    // Needs placeAttached() first; without a target nothing is set. A second call changes nothing.
    if (!m_target || m_targetThrough)
        return;
    m_targetThrough = true;
    m_target->installEventFilter(this);
    relayout();
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event)
{
    // The press counts as a click on the mask and still goes on to the target, as the base filter
    // does not stop it.
    if (watched == m_target && event->type() == QEvent::MouseButtonPress && onMaskClick)
        onMaskClick();
    return QWidget::eventFilter(watched, event);
}

void OverlayLayer::paintEvent(QPaintEvent*)
{
    if (m_mask.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_mask);
}

void OverlayLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A press that the content leaves unhandled comes up to the layer and must not count as one on
    // the mask.
    if (m_content && m_content->geometry().contains(event->position().toPoint()))
        return;
    if (onMaskClick)
        onMaskClick();
}

void OverlayLayer::keyPressEvent(QKeyEvent* event)
{
    // Keys stay inside the overlay; Escape is the back action.
    event->accept();
    if (event->key() == Qt::Key_Escape && onBack)
        onBack();
}

void OverlayLayer::takeFocus()
{
    // On the first field; a dialog without one keeps the keys on itself, where Enter closes
    // nothing (its close cross or a button would take the first Enter for a click).
    setFocus(Qt::OtherFocusReason);
    // The focus chain is a ring through the whole window, so widgets outside the layer are skipped
    // and the walk ends back at the layer.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && isTextEntry(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Tab moves among the overlay's own controls only.
bool OverlayLayer::focusNextPrevChild(bool next)
{
    QList<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    }
    // Returning true with nothing to focus uses up the Tab, so the focus does not leave the
    // overlay.
    if (chain.isEmpty())
        return true;
    const int at = int(chain.indexOf(QApplication::focusWidget()));
    const int n = int(chain.size());
    // Adding n - 1 steps back without going negative: of 3 controls, back from 0 gives 2, and
    // forward from 2 gives 0. With the focus on none of them, Tab takes the first and Shift+Tab
    // the last.
    const int target = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    chain.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
