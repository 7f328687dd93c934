#include "widget/overlay/overlay_service.h"

#include "common/clock/timer.h"
#include "keyboard/keyboard_owner.h"
#include "widget/overlay/overlay_entrance.h"
#include "widget/overlay/overlay_layer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {
OverlayService* g_service = nullptr;
constexpr QRgb kDialogMask = 0x75000000;  // black at 46 %
constexpr int kToastButtonGap = 8;  // between a moved toast and the button it keeps clear of

// The place nearest to `box` along one axis, among those just before or after each of `keepFree`,
// where the box meets none of them and stays within [0, limit]; none when there is no such place.
std::optional<int> clearPlace(const QRect& box, const QList<QRect>& keepFree, int limit, bool vertical)
{
    const auto moved = [&](int at) { return vertical ? box.translated(0, at - box.y()) : box.translated(at - box.x(), 0); };
    const auto isFree = [&](int at) {
        const QRect r = moved(at);
        return std::none_of(keepFree.begin(), keepFree.end(), [&r](const QRect& k) { return r.intersects(k); });
    };
    const int from = vertical ? box.y() : box.x();
    const int extent = vertical ? box.height() : box.width();
    std::optional<int> best;
    for (const QRect& k : keepFree) {
        for (const int at : {(vertical ? k.top() : k.left()) - extent - kToastButtonGap,
                             (vertical ? k.bottom() : k.right()) + 1 + kToastButtonGap}) {
            if (at < 0 || at > limit || !isFree(at))
                continue;
            if (!best || std::abs(at - from) < std::abs(*best - from))
                best = at;
        }
    }
    return best;
}
} // namespace

OverlayService* overlayService()
{
    return g_service;
}

void setOverlayService(OverlayService* service)
{
    g_service = service;
}

OverlayService::OverlayService(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    // While a layer is up the keys are its own.
    if (KeyboardOwner* keys = keyboardOwner()) {
        QPointer<OverlayService> self = this;
        keys->setTopLayer([self]() -> QWidget* { return self ? self->topBlockingLayer() : nullptr; });
    }
    // Keys reach widgets from the window itself, its shortcuts and the focus; one filter over the
    // application sees all of them before any of those acts.
    qApp->installEventFilter(this);
}

OverlayService::~OverlayService()
{
    qApp->removeEventFilter(this);
    if (g_service == this)
        g_service = nullptr;
}

QString OverlayService::uniqueTag()
{
    return QStringLiteral("overlay#%1").arg(m_nextTag++);
}

QString OverlayService::showDialog(QWidget* content, DialogOptions options)
{
    const QString tag = options.tag.isEmpty() ? uniqueTag() : options.tag;
    auto* layer = new OverlayLayer(m_window, content, QColor::fromRgba(kDialogMask), true);
    layer->placeCentred();
    QWidget* owner = options.owner ? options.owner.data() : (m_defaultOwner ? m_defaultOwner() : nullptr);
    addDialog(tag, layer, std::move(options.onDismiss), owner);
    if (options.clickMaskDismiss)
        layer->onMaskClick = [this, layer] { closeLayer(layer); };
    if (options.backDismiss)
        layer->onBack = [this, layer] { closeLayer(layer); };
    OverlayEntrance::start(layer, OverlayEntrance::Kind::grow, options.animationMs);
    layer->show();
    restack();
    // Focus moves into the dialog, onto its first control when it has one.
    layer->takeFocus();
    return tag;
}

QString OverlayService::showAttached(QWidget* content, AttachOptions options)
{
    const QString tag = uniqueTag();
    auto* layer = new OverlayLayer(m_window, content, Qt::transparent, true);
    layer->placeAttached(options.target, options.alignment, options.offset);
    // It belongs where its target is: to the dialog that holds the target, else as a dialog does.
    QWidget* owner = nullptr;
    for (QWidget* w = options.target; w && !owner; w = w->parentWidget()) {
        if (qobject_cast<OverlayLayer*>(w))
            owner = w;
    }
    if (!owner && m_defaultOwner)
        owner = m_defaultOwner();
    addDialog(tag, layer, std::move(options.onDismiss), owner);
    if (options.clickMaskDismiss)
        layer->onMaskClick = [this, layer] { closeLayer(layer); };
    if (options.targetTakesPress)
        layer->letTargetThrough();
    layer->onBack = [this, layer] { closeLayer(layer); };
    OverlayEntrance::start(layer, OverlayEntrance::Kind::fade, options.animationMs);
    layer->show();
    restack();
    layer->setFocus(Qt::OtherFocusReason);
    return tag;
}

void OverlayService::addDialog(const QString& tag, OverlayLayer* layer, std::function<void()> onDismiss, QWidget* owner)
{
    DialogEntry entry{tag, layer, std::move(onDismiss), QApplication::focusWidget(), owner, {}};
    if (owner)
        entry.ownerGone = connect(owner, &QObject::destroyed, this, [this, layer] { closeLayer(layer, AfterClose::Silent); });
    m_dialogs.push_back(std::move(entry));
}

void OverlayService::showToast(QWidget* content, ToastOptions options)
{
    auto* layer = new OverlayLayer(m_window, content, Qt::transparent, false);
    layer->hide();
    layer->setFit(std::move(options.fit));
    layer->placeAligned(options.alignment);
    m_waitingToasts.push_back({layer, options.kind});
    showWaitingToasts();
}

void OverlayService::showWaitingToasts()
{
    const auto noticeOnScreen = [this] {
        return std::any_of(m_toasts.begin(), m_toasts.end(), [](const ToastEntry& t) { return t.kind == ToastKind::notice; });
    };
    while (!m_waitingToasts.empty()) {
        const ToastEntry next = m_waitingToasts.front();
        if (next.kind == ToastKind::notice ? !m_toasts.empty() : noticeOnScreen())
            return;
        m_waitingToasts.pop_front();
        m_toasts.push_back(next);
        placeToast(next.layer);
        OverlayEntrance::start(next.layer, OverlayEntrance::Kind::fade, kFadeInMs);
        next.layer->show();
        raiseLayers();
        // Each toast closes itself: a toast closed early by hand takes no other with it.
        QPointer<OverlayLayer> shown = next.layer;
        runAfter(this, kToastLifeMs, [this, shown] {
            if (shown)
                closeToast(shown);
        });
    }
}

void OverlayService::closeToast(OverlayLayer* layer)
{
    const auto it = std::find_if(m_toasts.begin(), m_toasts.end(), [layer](const ToastEntry& t) { return t.layer == layer; });
    if (it == m_toasts.end())
        return;
    m_toasts.erase(it);
    layer->hide();
    layer->deleteLater();
    showWaitingToasts();
}

void OverlayService::showLoading(QWidget* content, QColor maskColor)
{
    if (m_loading) {
        m_loading->setContent(content);
        return;
    }
    m_loadingFocusBefore = QApplication::focusWidget();
    m_loading = new OverlayLayer(m_window, content, maskColor, true);
    m_loading->placeCentred();
    OverlayEntrance::start(m_loading, OverlayEntrance::Kind::fade, kFadeInMs);
    m_loading->show();
    restack();
    m_loading->setFocus(Qt::OtherFocusReason);
}

void OverlayService::dismiss(const std::optional<QString>& tag)
{
    const bool noTag = !tag.has_value();
    if (m_loading && (noTag || (m_dialogs.empty() && m_toasts.empty()))) {
        OverlayLayer* loading = std::exchange(m_loading, nullptr);
        QPointer<QWidget> before = m_loadingFocusBefore;
        loading->hide();
        loading->deleteLater();
        giveFocusBack(before);
        return;
    }
    if (!m_toasts.empty() && (noTag || *tag == QLatin1String(kToastTag))) {
        closeToast(noTag ? m_toasts.back().layer : m_toasts.front().layer);
        return;
    }
    if (m_dialogs.empty())
        return;
    if (noTag) {
        closeDialogAt(m_dialogs.size() - 1);
        return;
    }
    for (size_t i = 0; i < m_dialogs.size(); ++i) {
        if (m_dialogs[i].tag == *tag) {
            closeDialogAt(i);
            return;
        }
    }
}

bool OverlayService::closeDialogOf(QWidget* widget)
{
    for (size_t i = m_dialogs.size(); i-- > 0;) {
        if (m_dialogs[i].layer->isAncestorOf(widget)) {
            closeDialogAt(i);
            return true;
        }
    }
    return false;
}

void OverlayService::closeDialogsOwnedBy(QWidget* root)
{
    // One at a time, newest first: each close may take others with it.
    for (;;) {
        const auto owned = std::find_if(m_dialogs.rbegin(), m_dialogs.rend(), [root](const DialogEntry& d) {
            return d.owner && (d.owner == root || root->isAncestorOf(d.owner));
        });
        if (owned == m_dialogs.rend())
            return;
        closeDialogAt(size_t(std::distance(owned, m_dialogs.rend()) - 1));
    }
}

void OverlayService::closeLayer(OverlayLayer* layer, AfterClose after)
{
    for (size_t i = 0; i < m_dialogs.size(); ++i) {
        if (m_dialogs[i].layer == layer) {
            closeDialogAt(i, after);
            return;
        }
    }
}

void OverlayService::closeDialogAt(size_t index, AfterClose after)
{
    DialogEntry entry = m_dialogs[index];
    m_dialogs.erase(m_dialogs.begin() + long(index));
    disconnect(entry.ownerGone);
    // What was opened from inside this dialog (its drop-down lists, their lists) goes with it.
    closeDialogsOwnedBy(entry.layer);
    entry.layer->hide();
    entry.layer->deleteLater();
    placeToasts();
    if (after == AfterClose::Silent)
        return;
    giveFocusBack(entry.focusBefore);
    if (entry.onDismiss)
        entry.onDismiss();
}

void OverlayService::giveFocusBack(QWidget* before)
{
    // The keyboard's owner decides: the layer below, the control the layer was opened from, or
    // the label in front.
    if (KeyboardOwner* owner = keyboardOwner())
        owner->settle(before);
}

void OverlayService::raiseLayers()
{
    for (auto& d : m_dialogs)
        d.layer->raise();
    if (m_loading)
        m_loading->raise();
    for (const ToastEntry& t : m_toasts)
        t.layer->raise();
}

void OverlayService::restack()
{
    raiseLayers();
    placeToasts();
}

void OverlayService::placeToasts()
{
    for (const ToastEntry& t : m_toasts)
        placeToast(t.layer);
}

// At its alignment, unless it would lie over a button of the dialog or popup in front (its OK,
// its choices): then moved up or down, nearest first, or else sideways, until it covers none.
void OverlayService::placeToast(OverlayLayer* toast)
{
    toast->relayout();
    QWidget* content = toast->content();
    if (m_dialogs.empty() || !content || !m_window)
        return;
    OverlayLayer* front = m_dialogs.back().layer;
    QList<QRect> buttons;
    for (QAbstractButton* button : front->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(front))
            buttons.append(QRect(button->mapTo(m_window, QPoint(0, 0)), button->size()));
    }
    const QRect box(content->mapTo(m_window, QPoint(0, 0)), content->size());
    if (std::none_of(buttons.begin(), buttons.end(), [&box](const QRect& b) { return box.intersects(b); }))
        return;
    const QPoint offset = box.topLeft() - content->pos();
    if (const auto y = clearPlace(box, buttons, m_window->height() - box.height(), true))
        content->move(box.x() - offset.x(), *y - offset.y());
    else if (const auto x = clearPlace(box, buttons, m_window->width() - box.width(), false))
        content->move(*x - offset.x(), box.y() - offset.y());
}

QStringList OverlayService::dialogTags() const
{
    QStringList tags;
    for (const auto& d : m_dialogs)
        tags << d.tag;
    return tags;
}

QWidget* OverlayService::dialogContent(const QString& tag) const
{
    for (const auto& d : m_dialogs) {
        if (d.tag == tag)
            return d.layer->content();
    }
    return nullptr;
}

QWidget* OverlayService::dialogOwner(const QString& tag) const
{
    for (const auto& d : m_dialogs) {
        if (d.tag == tag)
            return d.owner;
    }
    return nullptr;
}

QWidget* OverlayService::loadingContent() const
{
    return m_loading ? m_loading->content() : nullptr;
}

std::vector<QWidget*> OverlayService::toastContents() const
{
    std::vector<QWidget*> out;
    for (const ToastEntry& t : m_toasts)
        out.push_back(t.layer->content());
    return out;
}

QWidget* OverlayService::topBlockingLayer() const
{
    if (m_loading)
        return m_loading;
    return m_dialogs.empty() ? nullptr : m_dialogs.back().layer;
}

bool OverlayService::keepsKeyBehindOverlay(QObject* watched, QEvent* event) const
{
    QWidget* top = topBlockingLayer();
    if (!top || !watched->isWidgetType() || !m_window)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window->window())
        return false;  // a menu or window of its own
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as a plain key: no shortcut of the window acts while a dialog is up, and the key
        // goes on to the focus as a key press.
        event->accept();
        return true;
    }
    if (top == widget || top->isAncestorOf(widget))
        return false;
    // Behind the dialog: the board, the tab strip and the home page get nothing.
    event->accept();
    return true;
}

bool OverlayService::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keepsKeyBehindOverlay(watched, event);
    default:
        break;
    }
    if (watched == m_window && event->type() == QEvent::Resize) {
        for (auto& d : m_dialogs)
            d.layer->relayout();
        if (m_loading)
            m_loading->relayout();
        placeToasts();
        return false;
    }
    // A button that appears or moves in the dialog in front after a toast was placed (an OK that
    // comes with an answer) moves the toast off it.
    if (!m_toasts.empty() && !m_dialogs.empty()
        && (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched); button && m_dialogs.back().layer->isAncestorOf(button))
            placeToasts();
    }
    return false;
}
