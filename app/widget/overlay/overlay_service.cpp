#include "widget/overlay/overlay_service.h"

#include "common/clock/timer.h"
#include "widget/overlay/overlay_layer.h"

#include <QApplication>
#include <QEvent>

namespace {
OverlayService* g_service = nullptr;
constexpr QRgb kDialogMask = 0x75000000;  // black at 46 %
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
}

OverlayService::~OverlayService()
{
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
    m_dialogs.push_back({tag, layer, std::move(options.onDismiss), QApplication::focusWidget()});
    if (options.clickMaskDismiss)
        layer->onMaskClick = [this, layer] { closeLayer(layer); };
    if (options.backDismiss)
        layer->onBack = [this, layer] { closeLayer(layer); };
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
    m_dialogs.push_back({tag, layer, std::move(options.onDismiss), QApplication::focusWidget()});
    if (options.clickMaskDismiss)
        layer->onMaskClick = [this, layer] { closeLayer(layer); };
    layer->onBack = [this, layer] { closeLayer(layer); };
    layer->show();
    restack();
    layer->setFocus(Qt::OtherFocusReason);
    return tag;
}

void OverlayService::showToast(QWidget* content, Qt::Alignment alignment)
{
    auto* layer = new OverlayLayer(m_window, content, Qt::transparent, false);
    layer->placeAligned(alignment);
    m_toasts.push_back(layer);
    layer->show();
    restack();
    // Each toast asks for the oldest to close, so they close in order of appearance.
    runAfter(this, kToastLifeMs, [this] { dismiss(QString::fromLatin1(kToastTag)); });
}

void OverlayService::showLoading(QWidget* content, QColor maskColor)
{
    if (m_loading) {
        m_loading->setContent(content);
        return;
    }
    m_loading = new OverlayLayer(m_window, content, maskColor, true);
    m_loading->placeCentred();
    m_loading->show();
    restack();
    m_loading->setFocus(Qt::OtherFocusReason);
}

void OverlayService::dismiss(const std::optional<QString>& tag)
{
    const bool noTag = !tag.has_value();
    if (m_loading && (noTag || (m_dialogs.empty() && m_toasts.empty()))) {
        OverlayLayer* loading = std::exchange(m_loading, nullptr);
        loading->hide();
        loading->deleteLater();
        return;
    }
    if (!m_toasts.empty() && (noTag || *tag == QLatin1String(kToastTag))) {
        OverlayLayer* toast = noTag ? m_toasts.back() : m_toasts.front();
        m_toasts.erase(std::find(m_toasts.begin(), m_toasts.end(), toast));
        toast->hide();
        toast->deleteLater();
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

void OverlayService::closeLayer(OverlayLayer* layer)
{
    for (size_t i = 0; i < m_dialogs.size(); ++i) {
        if (m_dialogs[i].layer == layer) {
            closeDialogAt(i);
            return;
        }
    }
}

void OverlayService::closeDialogAt(size_t index)
{
    DialogEntry entry = m_dialogs[index];
    m_dialogs.erase(m_dialogs.begin() + long(index));
    entry.layer->hide();
    entry.layer->deleteLater();
    // Focus goes back to the dialog below, if any, else to where it was before this dialog (the
    // editor's shortcuts would otherwise reach nothing until the next click).
    if (!m_dialogs.empty())
        m_dialogs.back().layer->setFocus(Qt::OtherFocusReason);
    else if (entry.focusBefore && entry.focusBefore->isVisible())
        entry.focusBefore->setFocus(Qt::OtherFocusReason);
    if (entry.onDismiss)
        entry.onDismiss();
}

void OverlayService::restack()
{
    for (auto& d : m_dialogs)
        d.layer->raise();
    if (m_loading)
        m_loading->raise();
    for (auto* t : m_toasts)
        t->raise();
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

QWidget* OverlayService::loadingContent() const
{
    return m_loading ? m_loading->content() : nullptr;
}

std::vector<QWidget*> OverlayService::toastContents() const
{
    std::vector<QWidget*> out;
    for (auto* t : m_toasts)
        out.push_back(t->content());
    return out;
}

bool OverlayService::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        for (auto& d : m_dialogs)
            d.layer->relayout();
        for (auto* t : m_toasts)
            t->relayout();
        if (m_loading)
            m_loading->relayout();
    }
    return false;
}
