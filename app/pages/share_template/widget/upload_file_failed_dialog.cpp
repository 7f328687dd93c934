/*
 * Shows why a label could not be uploaded and offers to cancel, edit or delete. The title and the
 * message are both looked up from the same upload result, and the label's name goes before the
 * message untranslated. One lambda makes the three buttons, so each closes the dialog and then
 * runs its action if it has one. The caller supplies the edit and delete actions; the dialog
 * itself changes no label.
 */
#include "pages/share_template/widget/upload_file_failed_dialog.h"

#include "common/color/app_colors.h"
#include "l10n/text_localize.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kWidth = 500;
constexpr double kHeight = 300;

// A white rounded box.
class WhiteBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Paints only the rounded shape, so the dialog's background shows at the corners.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), uiRatio(10), uiRatio(10));
    }
};

} // namespace

UploadFileFailedDialog::UploadFileFailedDialog(std::function<void()> onDelete, std::function<void()> onEdit,
                                               const QString& name, const UploadTemplateModel& result, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(20)));
    auto* box = new WhiteBox(this);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(20)));
    TextLocalizeArgs text;
    text.notTranslatePrefix = name;
    text.fontSize = uiRatio(16);
    m_message = new TextLocalize(upload_template_ret::messageKey(result.uploadResult), text, box);
    m_message->setWordWrap(true);
    boxColumn->addWidget(m_message, 1);

    // At a ratio of 1 this is 500 / 3 - 50, about 117. The three buttons take 350 of the 420 left
    // inside the two margins of 20 on each side, so about 70 remain for the gaps.
    const double buttonWidth = uiRatio(kWidth) / 3 - uiRatio(50);
    // The reference capture holds only because the lambda is called within this constructor. The
    // tap handler it makes lives on, so that one owns its action by value.
    auto button = [&](const char* title, QColor border, QColor background, QColor titleColor, std::function<void()> action) {
        AppButtonArgs args;
        args.title = QString::fromLatin1(title);
        args.width = buttonWidth;
        args.height = uiRatio(42);
        args.bgColor = background;
        args.borderColor = border;
        args.titleColor = titleColor;
        args.onTap = [this, action = std::move(action)] {
            // Closing first keeps this notice from lying over what the action opens, such as a
            // toast or the editor.
            closeOwnDialog(this);
            if (action)
                action();
        };
        return appButton(args, box);
    };
    // An empty action makes this button only close the dialog.
    m_cancel = button("button_cancel", Qt::transparent, QColor(0xFFE5E5E5), QColor(0xFF000000), {});
    m_edit = button("templateCellMenuType_edit", QColor(kThemeColor), Qt::white, QColor(kThemeColor), std::move(onEdit));
    m_delete = button("templateCellMenuType_delete", QColor(0xFFFF0000), Qt::white, QColor(0xFFFF0000), std::move(onDelete));
    auto* row = new QHBoxLayout;
    row->addWidget(m_cancel);
    row->addStretch();
    row->addWidget(m_edit);
    row->addStretch();
    row->addWidget(m_delete);
    boxColumn->addLayout(row);
    column->addWidget(box);
}

void showUploadFileFailedDialog(std::function<void()> onDelete, std::function<void()> onEdit, const QString& name,
                                const UploadTemplateModel& result)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    auto* content = new UploadFileFailedDialog(std::move(onDelete), std::move(onEdit), name, result);
    PublicDialogArgs frame;
    frame.width = uiRatio(kWidth);
    frame.height = uiRatio(kHeight);
    frame.bgColor = QColor(0xFFF5F5F5);
    auto* dialog = publicDialogWidget(content, upload_template_ret::titleKey(result.uploadResult), frame);
    // A click on the mask closes the notice as cancel does, with neither action run; nothing is
    // lost, since the label is still in the library.
    overlay->showDialog(dialog, {.tag = QString::fromLatin1(kUploadFileFailedDialogTag), .clickMaskDismiss = true});
}
