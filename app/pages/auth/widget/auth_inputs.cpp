/*
 * Builds the input fields of the account forms from one common set of arguments. The plain field
 * uses them as they are, while the password field adds hidden text and an eye at the right. For
 * the latter the flag, the echo mode and the eye's picture have to agree: the constructor sets
 * them up as hidden and toggle changes them together.
 */
#include "pages/auth/widget/auth_inputs.h"

#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLabel* picture(const QString& path, double width)
{
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(kit::assetPixmap(path, QSizeF(width, 0), QColor(0xFF999999)));
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

// `width` is used as given, so it must be scaled already, unlike the radius and the icon size.
// Each call makes its own icon label, because a widget can sit in one field at a time.
OneLineTextFieldArgs fieldArgs(double width, const QString& iconPath, const QString& hintKey, bool enable,
                               std::function<void(const QString&)> onSubmitted)
{
    OneLineTextFieldArgs args;
    args.width = width;
    args.backgroundColor = Qt::white;
    args.radius = uiRatio(8);
    args.hintText = hintKey;
    args.enable = enable;
    args.leftWidget = picture(iconPath, uiRatio(20));
    args.onSubmitted = std::move(onSubmitted);
    return args;
}

} // namespace

namespace AuthInputs {

OneLineTextField* field(TextController* controller, double width, const QString& iconPath, const QString& hintKey,
                        bool enable, std::function<void(const QString&)> onSubmitted)
{
    // Created without a parent: the caller has to put it into a layout or give it one.
    return new OneLineTextField(Qt::transparent, controller, uiRatio(60),
                                fieldArgs(width, iconPath, hintKey, enable, std::move(onSubmitted)));
}

} // namespace AuthInputs

PasswordField::PasswordField(TextController* controller, double width, const QString& hintKey,
                             std::function<void(const QString&)> onSubmitted, QWidget* parent)
    : QWidget(parent)
{
    OneLineTextFieldArgs args = fieldArgs(width, QStringLiteral("assets/icons/key@3x.png"), hintKey, true,
                                          std::move(onSubmitted));
    // Has to match the initial m_hidden and the closed eye below, or the first tap would change
    // the picture without changing the text.
    args.obscureText = true;
    m_eye = picture(QStringLiteral("assets/icons/eye_hide@2x.png"), uiRatio(20));
    args.rightWidget = m_eye;
    // The area is much wider than the 20-wide picture, which the label centres in it.
    args.rightWidgetSize = QSize(qRound(uiRatio(90)), qRound(uiRatio(40)));
    args.onTapRightWidget = [this] { toggle(); };
    m_field = new OneLineTextField(Qt::transparent, controller, uiRatio(60), args, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
}

void PasswordField::toggle()
{
    // Flipped first, since both steps below read the new value: from hidden, the flag becomes
    // false, the text turns readable and the open eye appears.
    m_hidden = !m_hidden;
    if (m_field->field())
        m_field->field()->setEchoMode(m_hidden ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setPixmap(kit::assetPixmap(m_hidden ? QStringLiteral("assets/icons/eye_hide@2x.png") : QStringLiteral("assets/icons/eye_open@2x.png"),
                                      QSizeF(uiRatio(20), 0), QColor(0xFF999999)));
}
