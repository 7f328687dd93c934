#pragma once
// The caption above a field of a panel or form: one line, scaled down as a whole when it is
// wider than its room, or followed by a notice icon with a tooltip.
#include <QWidget>

#include <optional>

struct LabelWidgetArgs {
    std::optional<double> bottomPadding;  // uiRatio(16)
    std::optional<double> fontSize;       // uiRatio(15)
    bool showRightIcon = false;
    QString tipsMessage;
    std::optional<double> topPadding;     // uiRatio(16)
};

class LabelWidget : public QWidget {
    Q_OBJECT
public:
    LabelWidget(QString key, LabelWidgetArgs args = {}, QWidget* parent = nullptr);

    QString text() const;
    // The factor the caption is drawn at (1 when it fits, never more).
    double textScale() const;
    int topInset() const;
    int bottomInset() const;
    QRect noticeIconRect() const;
    // The notice icon's tooltip (a message key or the text itself).
    QString tipsMessage() const { return m_args.tipsMessage; }
    void setTipsMessage(const QString& message) { m_args.tipsMessage = message; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* event) override;

private:
    QFont captionFont() const;

    QString m_key;
    LabelWidgetArgs m_args;
};

LabelWidget* labelWidget(const QString& key, LabelWidgetArgs args = {}, QWidget* parent = nullptr);
