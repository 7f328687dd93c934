/*
 * Builds three kinds of message dialog. Two assemble a body of labels and buttons, wrap it in the
 * common dialog frame and hand it to the overlay service, without which they log a warning and
 * show nothing. The third is a window of its own, a QDialog that needs no overlay service. Message
 * labels keep their text key, so they can be translated again while a dialog is open.
 */
#include "widget/dialog/custom_dialog.h"

#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/filled_box.h"
#include "common/color/app_colors.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The label holds the key, not only the translated text, because the language callback has to look
// the text up again. The colour goes into the style sheet as #AARRGGBB, so 0xFFF44336 becomes
// "#fff44336" and alpha is kept.
QLabel* messageLabel(const QString& key, const AppTextStyle& style, QWidget* parent)
{
    auto* label = new QLabel(kitText(key), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(style.font());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(style.color).name(QColor::HexArgb)));
    onLanguageChanged(label, [label, key] { label->setText(kitText(key)); });
    return label;
}

} // namespace

// Returns the tag the service gave the dialog, or an empty string when there is no service; in
// that case the widgets passed in are not taken over and remain the caller's.
QString customDialog(CustomDialogArgs a)
{
    OverlayService* service = overlayService();
    if (!service) {
        llog().w(QStringLiteral("no overlay service over the window yet"));
        return {};
    }
    const double w = a.width.value_or(uiRatio(500));
    const double h = a.height.value_or(uiRatio(270));
    // The blue title takes its strip out of the total height: with unscaled defaults 270 - 50
    // leaves 220 for the body.
    const double bodyH = a.showBlueTitleWidget ? h - uiRatio(50) : h;

    auto* body = new FilledBox(a.dialogBgColor);
    body->setFixedSize(qRound(w), qRound(bodyH));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(qRound(a.paddingL.value_or(uiRatio(30))), qRound(a.paddingT.value_or(uiRatio(30))),
                               qRound(a.paddingR.value_or(uiRatio(30))), qRound(uiRatio(10)));
    column->setSpacing(0);
    // customWidget takes the place of the whole message box, so contentWidget and content are
    // ignored when it is set. Otherwise contentWidget comes before the content text.
    if (a.customWidget) {
        column->addWidget(a.customWidget);
    } else {
        auto* messageBox = new FilledBox(Qt::white, uiRatio(10));
        // The 110 covers the top padding, the bottom margin, the button row and a gap. With
        // unscaled defaults the box is 220 - 110 = 110 high, and 220 - 30 - 10 - 110 - 40 leaves
        // 30 above the buttons. A very low dialog would give a negative height, hence the floor of
        // 0.
        messageBox->setFixedHeight(std::max(0, qRound(bodyH - uiRatio(110))));
        auto* inner = new QVBoxLayout(messageBox);
        inner->setContentsMargins(qRound(uiRatio(5)), 0, qRound(uiRatio(5)), 0);
        if (a.contentWidget)
            inner->addWidget(a.contentWidget, 0, Qt::AlignCenter);
        else
            inner->addWidget(messageLabel(a.content, appTextStyle({.color = a.contentColor.rgba(), .fontSize = uiRatio(20)}), messageBox));
        column->addWidget(messageBox);
    }
    column->addStretch();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Sized for two buttons side by side: at a width of 500 each gets 205, and together they leave
    // 30 of the 440 between the default paddings, shared by the three stretches. A single button
    // keeps this width and is centred.
    const double buttonW = w / 2 - uiRatio(45);
    AppButton* ok = nullptr;
    // The callbacks are copied because the click handlers run long after this function and its
    // argument have gone.
    const auto onCancel = a.onCancel;
    const auto onOK = a.onOK;
    const auto onRefOK = a.onRefOK;
    row->addStretch();
    if (!a.cancelTitle.isEmpty()) {
        AppButton* cancel = appButton({.title = a.cancelTitle, .width = buttonW, .height = uiRatio(40),
                                       .bgColor = QColor(0xFFEBEBEB), .titleColor = QColor(0xFF282828), .fontSize = uiRatio(14)},
                                      body);
        QObject::connect(cancel, &QAbstractButton::clicked, cancel, [cancel, onCancel] {
            // Close first, so that whatever the callback opens stays open.
            closeOwnDialog(cancel);
            if (onCancel)
                onCancel();
        });
        row->addWidget(cancel);
        row->addStretch();
    }
    // An empty title leaves the button out, and then ok stays null, which the focus step below
    // relies on.
    if (!a.oktitle.isEmpty()) {
        ok = appButton({.title = a.oktitle, .width = buttonW, .height = uiRatio(40),
                        .bgColor = QColor::fromRgba(kThemeColor), .titleColor = QColor(Qt::white), .fontSize = uiRatio(14)},
                       body);
        // Both callbacks run when both are set, onRefOK first, and after the dialog has been told
        // to close.
        QObject::connect(ok, &QAbstractButton::clicked, ok, [ok, onOK, onRefOK] {
            closeOwnDialog(ok);
            if (onRefOK)
                onRefOK();
            if (onOK)
                onOK();
        });
        row->addWidget(ok);
        row->addStretch();
    }
    column->addLayout(row);

    // The frame gets the full height h while the body was made bodyH high; the two must differ by
    // exactly the title strip, or the body would not fit below it.
    auto* frame = publicDialogWidget(body, a.title,
                                     {.width = w, .height = h, .bgColor = Qt::white, .dialogBgColor = Qt::transparent,
                                      .showBlueTitleWidget = a.showBlueTitleWidget});
    // A click on the mask closes the dialog unless the caller says otherwise, and neither onCancel
    // nor onOK is called from here in that case.
    const QString tag = service->showDialog(frame, {.tag = a.tag, .clickMaskDismiss = a.clickMaskDismiss.value_or(true),
                                                    .animationMs = 150});
    // Enter answers with the main button.
    if (ok)
        ok->setFocus(Qt::OtherFocusReason);
    return tag;
}

void showCustomDialog()
{
    OverlayService* service = overlayService();
    if (!service) {
        llog().w(QStringLiteral("no overlay service over the window yet"));
        return;
    }
    // These are plain pixels, not scaled by uiRatio() as in customDialog().
    const int w = 500, h = 300;
    auto* area = new QWidget;
    // The frame is h high including its title, so the content gets what the title leaves.
    area->setFixedSize(w, qRound(h - kDialogTitleWidgetHeight()));
    auto* outer = new QVBoxLayout(area);
    outer->setContentsMargins(20, 20, 20, 20);
    auto* box = new FilledBox(Qt::white);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    // The stretches share the spare height equally, while the two fixed gaps keep their size.
    column->addStretch();
    column->addSpacing(20);
    column->addStretch();
    column->addWidget(messageLabel(QStringLiteral("excelParseFail"), appTextStyle(), box));
    column->addStretch();
    column->addSpacing(40);
    column->addStretch();
    AppButton* ok = appButton({.title = QStringLiteral("button_ok"), .width = 150, .height = 40, .bgColor = QColor(0xFFEBEBEB),
                               .titleStyle = appTextStyle({.color = 0xFFF44336, .fontSize = 14, .fontWeight = 800})},
                              box);
    QObject::connect(ok, &QAbstractButton::clicked, ok, [ok] { closeOwnDialog(ok); });
    column->addWidget(ok, 0, Qt::AlignHCenter);
    column->addStretch();

    auto* frame = publicDialogWidget(area, QStringLiteral("tips"), {.width = w, .height = h, .bgColor = QColor(0xFFEBEBEB)});
    service->showDialog(frame);
    // With this focus reason AppButton draws no keyboard ring, yet Enter still presses the button.
    ok->setFocus(Qt::OtherFocusReason);
}

// The dialog is modal to the window that holds context; with a null context it has no parent
// window.
void showIOSDialog(QWidget* context, const QColor& accent)
{
    auto* dialog = new QDialog(context ? context->window() : nullptr);
    // The dialog deletes itself once closed, so no pointer to it may be kept past that point.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setObjectName(QStringLiteral("fontSizeAlert"));
    // With an unscaled 270 this gives a width of 324.
    dialog->setFixedWidth(qRound(uiRatio(270) * 1.2));
    dialog->setStyleSheet(QStringLiteral("QDialog { background: #F2F2F2; border-radius: 14px; }"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(16, 20, 16, 0);
    column->setSpacing(6);
    auto* title = messageLabel(QStringLiteral("tips"), appTextStyle({.color = 0xFF000000, .fontSize = 20, .fontWeight = 600}), dialog);
    auto* content = messageLabel(QStringLiteral("noticeFontSizeContent"), appTextStyle({.color = 0xFF707070, .fontSize = 17}), dialog);
    column->addWidget(title);
    column->addWidget(content);
    column->addSpacing(14);
    auto* line = new QWidget(dialog);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #D0D0D0;"));
    column->addWidget(line);
    // The 32 is the left and right margin of 16 each, so the button fills the column: 324 - 32 =
    // 292.
    AppButton* action = appButton({.title = QStringLiteral("button_ok"), .width = dialog->width() - 32, .height = 44,
                                   .bgColor = QColor(Qt::transparent), .titleColor = accent, .fontSize = 18},
                                  dialog);
    QObject::connect(action, &QAbstractButton::clicked, dialog, &QDialog::accept);
    column->addWidget(action, 0, Qt::AlignHCenter);
    // The texts wrap: the alert is as tall as they are at its width, in every language. Neither
    // a window nor its column gives wrapped labels the height they need at a fixed width by
    // itself, so each label is held at it and the alert takes their sum. The new texts are
    // measured once every label has taken its own, after the language change is through.
    const auto fitHeight = [dialog, column, title, content] {
        // The labels are measured at the width the column really gives them, so the margins are
        // read from it and not repeated here.
        const QMargins m = column->contentsMargins();
        const int width = dialog->width() - m.left() - m.right();
        for (QLabel* label : {title, content})
            label->setMinimumHeight(label->heightForWidth(width));
        // The layout caches its minimum size; without this the next line could read the height
        // from before the labels changed.
        column->invalidate();
        dialog->setFixedHeight(column->minimumSize().height());
    };
    fitHeight();
    // The dialog is the context of the queued call, so Qt drops the call if the dialog is deleted
    // before it runs.
    onLanguageChanged(dialog, [dialog, fitHeight] { QMetaObject::invokeMethod(dialog, fitHeight, Qt::QueuedConnection); });
    // Returns at once; the alert stays open while the caller goes on.
    dialog->open();
}
