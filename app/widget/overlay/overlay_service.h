#pragma once
// The overlays over the main window: a stack of modal dialogs addressed by tags (attached
// drop-down lists among them), a queue of toasts that close by themselves (notices waiting their
// turn), and at most one loading overlay; dismiss() closes one of them by fixed rules. While a
// dialog or the loading overlay is open, the keys of the window go to it alone.
#include "widget/overlay/toast_kind.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class OverlayLayer;

inline constexpr const char* kToastTag = "showToastLocalize";

struct DialogOptions {
    QString tag;  // empty: a unique tag of the service's own
    bool clickMaskDismiss = true;
    bool backDismiss = true;  // Escape closes it
    std::function<void()> onDismiss;  // after it closed, however it was closed
    int animationMs = 200;  // the dialog grows in within this time
    // The widget the dialog serves: the dialog closes when that widget closes or goes. None: the
    // service's default owner at the time it opens (the label tab in front, if any).
    QPointer<QWidget> owner;
};

struct AttachOptions {
    QWidget* target = nullptr;
    // Where the view opens relative to the target: bottom centre opens it below, centred.
    Qt::Alignment alignment = Qt::AlignBottom | Qt::AlignHCenter;
    QPointF offset;
    int animationMs = 100;  // the view fades in within this time
    bool clickMaskDismiss = true;
    // A press on the target reaches the target (and closes the view) instead of the mask.
    bool targetTakesPress = false;
    std::function<void()> onDismiss;
};
// An attached view closes with the dialog that holds its target; outside a dialog it belongs to
// the default owner as a dialog does.

struct ToastOptions {
    Qt::Alignment alignment = Qt::AlignCenter;
    ToastKind kind = ToastKind::plain;
    // Sizes the content for the window, when the toast appears and whenever the window resizes.
    std::function<void(QSize window)> fit;
};

class OverlayService : public QObject {
    Q_OBJECT
public:
    static constexpr int kToastLifeMs = 2500;
    // Toasts and the loading overlay fade in within this time.
    static constexpr int kFadeInMs = 200;

    explicit OverlayService(QWidget* window);
    ~OverlayService() override;

    QWidget* window() const { return m_window; }

    // Each takes over `content` and returns the dialog's tag.
    QString showDialog(QWidget* content, DialogOptions options = {});
    QString showAttached(QWidget* content, AttachOptions options);
    // Shows the toast now, or when its turn comes (a notice, or a toast after a notice); it closes
    // by itself kToastLifeMs after it appeared.
    void showToast(QWidget* content, ToastOptions options = {});
    // A second call while one is open replaces its content.
    void showLoading(QWidget* content, QColor maskColor);

    // Closes one overlay: the loading overlay first, then a toast, then a dialog.
    void dismiss(const std::optional<QString>& tag = std::nullopt);

    // Closes the dialog that holds `widget`, whatever else is open; false when none does.
    bool closeDialogOf(QWidget* widget);
    // Closes, newest first, every dialog whose owner is `root` or lies inside it.
    void closeDialogsOwnedBy(QWidget* root);
    // Who owns a dialog opened without an owner of its own; null: nobody.
    void setDefaultOwner(std::function<QWidget*()> owner) { m_defaultOwner = std::move(owner); }

    // A dialog or the loading overlay is open: the window's keys and clicks go to it alone.
    bool blocksInput() const { return m_loading != nullptr || !m_dialogs.empty(); }
    // The loading overlay, else the newest dialog; null when neither is open.
    QWidget* topBlockingLayer() const;

    QStringList dialogTags() const;  // oldest first
    // Toasts on screen; those waiting their turn are not counted.
    int toastCount() const { return int(m_toasts.size()); }
    bool loadingOpen() const { return m_loading != nullptr; }
    QWidget* dialogContent(const QString& tag) const;
    // The widget the dialog serves; null when it serves none or that widget has gone.
    QWidget* dialogOwner(const QString& tag) const;
    QWidget* loadingContent() const;
    std::vector<QWidget*> toastContents() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct DialogEntry {
        QString tag;
        OverlayLayer* layer;
        std::function<void()> onDismiss;
        // Where the keyboard was when the dialog opened; it goes back there.
        QPointer<QWidget> focusBefore;
        QPointer<QWidget> owner;
        QMetaObject::Connection ownerGone;
    };
    enum class AfterClose { Notify, Silent };
    void addDialog(const QString& tag, OverlayLayer* layer, std::function<void()> onDismiss, QWidget* owner);
    // A dialog whose owner has gone closes silently: its callbacks may reach into the owner.
    void closeDialogAt(size_t index, AfterClose after = AfterClose::Notify);
    void closeLayer(OverlayLayer* layer, AfterClose after = AfterClose::Notify);
    // Keeps the keys of the window from everything behind the topmost dialog or loading overlay.
    bool keepsKeyBehindOverlay(QObject* watched, QEvent* event) const;
    void giveFocusBack(QWidget* before);
    struct ToastEntry {
        OverlayLayer* layer;
        ToastKind kind;
    };
    // Shows the waiting toasts whose turn it is, oldest first.
    void showWaitingToasts();
    void closeToast(OverlayLayer* layer);
    // Places a toast at its alignment, clear of the buttons of the dialog in front.
    void placeToast(OverlayLayer* toast);
    void placeToasts();
    void raiseLayers();
    // Raises the layers and places the toasts again: the dialog in front may have changed.
    void restack();
    QString uniqueTag();

    QPointer<QWidget> m_window;
    std::vector<DialogEntry> m_dialogs;
    std::vector<ToastEntry> m_toasts;     // on screen, oldest first
    std::deque<ToastEntry> m_waitingToasts;
    OverlayLayer* m_loading = nullptr;
    quint64 m_nextTag = 1;
    QPointer<QWidget> m_loadingFocusBefore;
    std::function<QWidget*()> m_defaultOwner;
};

// The service over the main window, installed by the root view; nullptr before that.
OverlayService* overlayService();
void setOverlayService(OverlayService* service);
