#pragma once
// The sign-in methods of the sign-in dialog's main page, one tile each, and the consent row;
// a tile chosen without consent asks for it first and then goes on.
#include "pages/auth/model/third_party_type.h"

#include <QWidget>

#include <functional>

class QAbstractButton;

class LoginTypeWidget : public QWidget {
    Q_OBJECT
public:
    using OnSelect = std::function<void(int index, ThirdPartyType type)>;
    LoginTypeWidget(OnSelect onSelect, double width, QWidget* parent = nullptr);

    // The tile of a method (apple, facebook, amazon, email).
    QAbstractButton* tile(ThirdPartyType type) const;

private:
    OnSelect m_onSelect;
};
