#pragma once
// An icon button with a caption, for the editor's top toolbar and the home shell.
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

struct TopMenuToolBtnArgs {
    bool enable = true;
    std::optional<QColor> imageColor;  // none: the icon's own colours
    std::optional<double> imageW, imageH;  // uiRatio(40)
    QString moreTips;
    bool needTips = true;
    double textTopSpace = 0;
    std::optional<double> width;  // uiRatio(70)
};

class TopMenuToolBtn : public QWidget {
    Q_OBJECT
public:
    TopMenuToolBtn(QString iconAsset, std::function<void()> onTap, QString titleKey, TopMenuToolBtnArgs args = {},
                   QWidget* parent = nullptr);

    // The caption as drawn: its font and its one or two lines.
    struct Caption {
        QFont font;
        QStringList lines;
    };

    QString tooltipText() const;
    const Caption& caption() const { return m_caption; }
    bool hovered() const { return m_hover; }
    QRect iconBox() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    bool event(QEvent* event) override;

private:
    static Caption fitCaption(const QString& title, int width);
    void tap();

    QString m_icon;
    std::function<void()> m_onTap;
    QString m_title;
    TopMenuToolBtnArgs m_args;
    bool m_hover = false;
    Caption m_caption;
};

TopMenuToolBtn* topMenuToolBtn(const QString& iconAsset, std::function<void()> onTap, const QString& titleKey,
                               TopMenuToolBtnArgs args = {}, QWidget* parent = nullptr);
