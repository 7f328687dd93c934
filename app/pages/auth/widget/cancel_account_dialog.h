#pragma once
// The account deletion dialog: a warning, Cancel, and an OK button that only acts after a
// 10-second countdown. OK deletes the account; the user is signed out once the service confirmed.
#include "common/clock/timer.h"

#include <QWidget>

class AppButton;
class QBoxLayout;

class CancelAccountDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCountdown = 10;

    explicit CancelAccountDialog(QWidget* parent = nullptr);

    int counter() const { return m_counter; }
    AppButton* okButton() const { return m_ok; }
    void confirm();

private:
    void drawOk();

    int m_counter = kCountdown;
    Timer m_tick;
    AppButton* m_ok = nullptr;
    QBoxLayout* m_buttons = nullptr;
};

void showCancelAccountDialog();
