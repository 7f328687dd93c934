#pragma once
// The application's toasts, loading overlay and dialog close, over the main window's overlay
// service. Texts are message keys; a text that is no key shows unchanged.
#include "widget/overlay/toast_kind.h"

#include <QString>

#include <optional>

class QWidget;

// A dark box of 200 × 60 with the white text, wider (up to the window less its margins) and
// higher as the text needs, never narrower; closes by itself 2.5 s after it appeared. A notice
// waits its turn (see ToastKind).
void showToastLocalize(const QString& text, Qt::Alignment alignment = Qt::AlignCenter, ToastKind kind = ToastKind::plain);
inline void showToastLocalize(const QString& text, ToastKind kind)
{
    showToastLocalize(text, Qt::AlignCenter, kind);
}
// Blocks the window behind a dark mask with a spinner and, when given, a message.
void showLodingLocalize(const QString& msg = {});
// Closes the loading overlay when it is showing; a toast or dialog opened meanwhile stays.
void dismissLoading();
// Closes the loading overlay, else a toast, else a dialog (by tag, or the newest).
void dismissDialog(const std::optional<QString>& tag = std::nullopt);

// Closes the dialog that holds `widget` (a button or row inside it). Toasts and the loading
// overlay are left alone, so a toast on screen never takes the close meant for a dialog.
void closeOwnDialog(QWidget* widget);
