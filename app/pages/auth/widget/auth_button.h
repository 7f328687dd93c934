#pragma once
// The confirm buttons of the account forms: a rounded box with a white title, the theme colour
// while enabled and the pale theme colour while disabled; a disabled one ignores taps.
#include <QAbstractButton>

#include <functional>

class AuthButton : public QAbstractButton {
    Q_OBJECT
public:
    // `titleKey` is a message key (a text that is no key shows unchanged).
    AuthButton(const QString& titleKey, double width, double height, std::function<void()> onTap,
               QWidget* parent = nullptr);

    void setTitleKey(const QString& key);
    QString titleKey() const { return m_key; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_key;
};
