/*
 * Builds the body of a fixed-size dialog, a white panel with the selectable share text above a
 * cancel and a copy button. showShareCodeDialog wraps that body in the public dialog frame and
 * hands it to the overlay service. Both buttons close the dialog through closeOwnDialog; copy
 * fills the clipboard before the close and raises its toast after it. Frame and body take their
 * sizes from the same two constants, so the two have to change together.
 */
#include "pages/share_template/widget/share_code_dialog.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr double kDialogW = 700;
constexpr double kDialogH = 400;

} // namespace

ShareCodeDialog::ShareCodeDialog(const QString& shareText, QWidget* parent)
    : QWidget(parent)
    , m_shareText(shareText)
{
    // The frame gets the full 400, scaled, and the body gets that less the title bar. The bar's
    // height is subtracted after uiRatio(), so it counts as already scaled.
    setFixedSize(int(uiRatio(kDialogW)), int(uiRatio(kDialogH) - kDialogTitleWidgetHeight()));
    auto* column = new QVBoxLayout(this);
    const int margin = int(uiRatio(20));
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(margin);

    auto* area = new QWidget(this);
    area->setAutoFillBackground(true);
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(margin, margin, margin, margin);
    m_text = new QLabel(shareText, area);
    m_text->setObjectName(QStringLiteral("shareText"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setFont(appTextStyle({.fontSize = uiRatio(20)}).font());
    areaLayout->addWidget(m_text);
    // The stretch gives the text all the height that the button row leaves.
    column->addWidget(area, 1);

    AppButtonArgs cancel;
    cancel.title = QStringLiteral("button_cancel");
    cancel.width = uiRatio(200);
    cancel.height = uiRatio(40);
    cancel.bgColor = QColor::fromRgba(kColorGreyEBEBEB);
    cancel.titleColor = QColor::fromRgba(kBlackColor);
    m_cancel = new AppButton(cancel, this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    AppButtonArgs copy;
    copy.title = QStringLiteral("button_toPaste");
    copy.width = uiRatio(200);
    copy.height = uiRatio(40);
    copy.bgColor = QColor::fromRgba(kThemeColor);
    copy.titleColor = QColor::fromRgba(kWhiteColor);
    m_copy = new AppButton(copy, this);
    m_copy->setObjectName(QStringLiteral("copyButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_copy);
    column->addLayout(buttons);

    connect(m_cancel, &QAbstractButton::clicked, this, [this] { closeOwnDialog(m_cancel); });
    connect(m_copy, &QAbstractButton::clicked, this, [this] {
        // Copies the stored text, not the label's selection, so a partly selected text is still
        // copied whole.
        QGuiApplication::clipboard()->setText(m_shareText, QClipboard::Clipboard);
        // Nothing after this call touches the dialog, so the toast does not depend on the dialog
        // outliving the close.
        closeOwnDialog(m_copy);
        showToastLocalize(QStringLiteral("Copied_to_clipboard"));
    });
}

void showShareCodeDialog(const QString& shareText)
{
    OverlayService* overlay = overlayService();
    // Returns before the body is created, as a widget without a parent would have no owner here.
    if (!overlay)
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(kDialogW);
    frame.height = uiRatio(kDialogH);
    frame.dialogBgColor = QColor::fromRgba(kColorGreyF8F8F8);
    overlay->showDialog(publicDialogWidget(new ShareCodeDialog(shareText), QStringLiteral("shareTemplate"), frame));
}
