#pragma once
// A tooltip with a message key's text in the current language around another widget:
// shown when the pointer rests on the widget, and following every change of language.
//
//   new TooltipLocalize(button, QStringLiteral("rotateLeft"));  // owned by the button
#include "shared/state/subscription.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

class TooltipLocalize : public QObject {
    Q_OBJECT
public:
    // `verticalOffset`: distance from the widget's centre down to the tooltip (already
    // scaled); none leaves the default.
    TooltipLocalize(QWidget* child, const QString& key, std::optional<double> verticalOffset = std::nullopt);

    // The tooltip's text in the current language.
    QString message() const;
    // The shown tooltip, or nullptr while hidden.
    QLabel* shownTip() const;
    void showTip();
    void hideTip();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_child;
    QString m_key;
    double m_verticalOffset;
    QPointer<QLabel> m_tip;
    state::Subscription m_language;
};
