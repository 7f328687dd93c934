/*
 * Shows a translated question over three buttons inside the shared dialog frame. Each button runs
 * the matching action of the caller and does nothing more, so closing the prompt is left to those
 * actions. The question follows a change of language while the prompt is open.
 */
#include "pages/edit/dialog/save_prompt_dialog.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Wraps an action so that an empty one can be tapped without effect; calling an empty
// std::function would throw. The action is moved into the wrapper, which then owns it.
std::function<void()> guarded(std::function<void()> action)
{
    return [action = std::move(action)] {
        if (action)
            action();
    };
}

} // namespace

SavePromptDialog::SavePromptDialog(std::function<void()> onCancel, std::function<void()> onNoSave,
                                   std::function<void()> onSave, QWidget* parent)
    : QWidget(parent)
{
    auto* content = new QWidget;
    const QString key = QStringLiteral("needSaveTemplate");
    auto* message = new QLabel(kitText(key), content);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setFont(appTextStyle({.fontSize = uiRatio(18)}).font());
    // The lambda keeps the key, not the translated text, so the words are looked up anew at each
    // change.
    onLanguageChanged(message, [message, key] { message->setText(kitText(key)); });
    message->setFixedSize(int(uiRatio(500)), int(uiRatio(80)));

    const QColor grey(kColorGreyE8E8E8);
    m_cancel = appButton({.title = QStringLiteral("button_cancel"), .onTap = guarded(std::move(onCancel)),
                          .height = uiRatio(40), .bgColor = grey});
    m_noSave = appButton({.title = QStringLiteral("button_noSave"), .onTap = guarded(std::move(onNoSave)),
                          .height = uiRatio(40), .bgColor = grey});
    m_save = appButton({.title = QStringLiteral("button_save"), .onTap = guarded(std::move(onSave)),
                        .height = uiRatio(40), .titleColor = QColor(kWhiteColor), .fontSize = uiRatio(16)});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // One stretch before the loop and one after each button make four equal gaps, which keep the
    // row centred whatever widths the buttons take.
    for (AppButton* button : {m_cancel, m_noSave, m_save}) {
        buttons->addWidget(button);
        buttons->addStretch();
    }
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(message, 0, Qt::AlignHCenter);
    // This stretch and the one after the buttons share the height left under the message, so the
    // row sits midway in it.
    column->addStretch();
    column->addLayout(buttons);
    column->addStretch();

    PublicDialogArgs frameArgs;
    frameArgs.width = uiRatio(550);
    frameArgs.height = uiRatio(200);
    frameArgs.dialogBgColor = QColor(kWhiteColor);
    auto* frame = publicDialogWidget(content, QStringLiteral("tips"), std::move(frameArgs));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}
