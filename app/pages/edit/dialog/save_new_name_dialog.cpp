/*
 * Lays out a fixed-size card with a one-line text field over a cancel and an OK button, and puts
 * it in the shared dialog frame under the given title. The field starts with the label's name.
 * Field and OK button share one text controller, so OK reads the text as it stands at the tap.
 * Neither button closes the dialog here; each just runs the action the caller passed in.
 */
#include "pages/edit/dialog/save_new_name_dialog.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_controller.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SaveNewNameDialog::SaveNewNameDialog(std::function<void()> onCancel, std::function<void(const QString&)> onConfirm,
                                     const TemplateModel& label, const QString& titleKey, QWidget* parent)
    : QWidget(parent)
    , m_name(new TextController(label.name, this))
{
    auto* card = new QWidget;
    card->setFixedSize(int(uiRatio(500)), int(uiRatio(210)));
    // A child widget does not paint its palette's Window colour by itself; without this the
    // frame's grey would show behind the field.
    card->setAutoFillBackground(true);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, QColor(kWhiteColor));
    card->setPalette(palette);

    OneLineTextFieldArgs fieldArgs;
    fieldArgs.width = uiRatio(220);
    fieldArgs.backgroundColor = QColor(kWhiteColor);
    fieldArgs.hintText = QStringLiteral("user_hintContant");
    fieldArgs.textAlign = Qt::AlignCenter;
    fieldArgs.showCleanBtn = true;
    m_field = new OneLineTextField(QColor(kColorGreyE8E8E8), m_name, uiRatio(40), std::move(fieldArgs));

    // A missing cancel action leaves a button that does nothing, rather than throwing
    // std::bad_function_call.
    m_cancel = appButton({.title = QStringLiteral("button_cancel"),
                          .onTap = [onCancel = std::move(onCancel)] {
                              if (onCancel)
                                  onCancel();
                          },
                          .width = uiRatio(200),
                          .height = uiRatio(40),
                          .bgColor = QColor(kColorGreyE8E8E8)});
    m_ok = appButton({.title = QStringLiteral("button_ok"),
                      .onTap = [this, onConfirm = std::move(onConfirm)] {
                          // The text goes out unchecked, so the confirm action must cope with an
                          // empty or unchanged name.
                          if (onConfirm)
                              onConfirm(m_name->text());
                      },
                      .width = uiRatio(200),
                      .height = uiRatio(40),
                      .titleColor = QColor(kWhiteColor),
                      .fontSize = uiRatio(16)});

    // Two buttons of 200 in a card of 500 leave 100, which the three equal stretches share.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The only stretch of the column takes the spare height, so the field and buttons keep their
    // distance from the bottom edge.
    column->addStretch();
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    column->addSpacing(int(uiRatio(60)));
    column->addLayout(buttons);
    column->addSpacing(int(uiRatio(20)));

    PublicDialogArgs frameArgs;
    frameArgs.width = uiRatio(500);
    frameArgs.height = uiRatio(300);
    frameArgs.dialogBgColor = QColor(kColorGreyF8F8F8);
    auto* frame = publicDialogWidget(card, titleKey, std::move(frameArgs));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}
