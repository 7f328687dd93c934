#pragma once
// The overlays over the main window: a stack of modal dialogs addressed by tags (attached
// drop-down lists among them), a queue of toasts that close by themselves, and at most one
// loading overlay; dismiss() closes one of them by fixed rules.
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>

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
    int animationMs = 200;
};

struct AttachOptions {
    QWidget* target = nullptr;
    // Where the view opens relative to the target: bottom centre opens it below, centred.
    Qt::Alignment alignment = Qt::AlignBottom | Qt::AlignHCenter;
    QPointF offset;
    int animationMs = 100;
    bool clickMaskDismiss = true;
    std::function<void()> onDismiss;
};

class OverlayService : public QObject {
    Q_OBJECT
public:
    static constexpr int kToastLifeMs = 2500;

    explicit OverlayService(QWidget* window);
    ~OverlayService() override;

    QWidget* window() const { return m_window; }

    // Each takes over `content` and returns the dialog's tag.
    QString showDialog(QWidget* content, DialogOptions options = {});
    QString showAttached(QWidget* content, AttachOptions options);
    void showToast(QWidget* content, Qt::Alignment alignment = Qt::AlignCenter);
    // A second call while one is open replaces its content.
    void showLoading(QWidget* content, QColor maskColor);

    // Closes one overlay: the loading overlay first, then a toast, then a dialog.
    void dismiss(const std::optional<QString>& tag = std::nullopt);

    // Closes the dialog that holds `widget`, whatever else is open; false when none does.
    bool closeDialogOf(QWidget* widget);

    QStringList dialogTags() const;  // oldest first
    int toastCount() const { return int(m_toasts.size()); }
    bool loadingOpen() const { return m_loading != nullptr; }
    QWidget* dialogContent(const QString& tag) const;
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
    };
    void closeDialogAt(size_t index);
    void closeLayer(OverlayLayer* layer);
    void restack();
    QString uniqueTag();

    QPointer<QWidget> m_window;
    std::vector<DialogEntry> m_dialogs;
    std::vector<OverlayLayer*> m_toasts;
    OverlayLayer* m_loading = nullptr;
    quint64 m_nextTag = 1;
};

// The service over the main window, installed by the root view; nullptr before that.
OverlayService* overlayService();
void setOverlayService(OverlayService* service);
