#pragma once
// The ready-made question or notice dialog: a title, a message or a view, and up to two
// buttons, Cancel and OK, shown through the overlay service.
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct CustomDialogArgs {
    QString title = QStringLiteral("tips");
    QString content;
    QColor contentColor = QColor(0xFFBFBFBF);
    QWidget* contentWidget = nullptr;  // shown centred instead of the message
    QWidget* customWidget = nullptr;   // replaces the whole message box
    QString oktitle = QStringLiteral("button_ok");
    QString cancelTitle = QStringLiteral("button_cancel");
    std::function<void()> onOK;
    // Runs before onOK; holders are reached through their providers.
    std::function<void()> onRefOK;
    std::function<void()> onCancel;
    std::optional<double> width;   // uiRatio(500)
    std::optional<double> height;  // uiRatio(270)
    std::optional<double> paddingL, paddingT, paddingR;  // uiRatio(30) each
    QColor dialogBgColor = Qt::white;
    bool showBlueTitleWidget = true;
    QString tag;
    std::optional<bool> clickMaskDismiss;  // none: a mask click closes it
};

// Shows the dialog and returns its tag at once; the answer arrives through the callbacks.
QString customDialog(CustomDialogArgs args = {});

// The fixed notice that a bound spreadsheet cannot be read.
void showCustomDialog();

// The alert that the label's font size cannot be shown here; a window-modal dialog of its
// own, outside the overlay service.
void showIOSDialog(QWidget* context, const QColor& accent);
