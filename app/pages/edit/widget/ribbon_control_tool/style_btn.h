#pragma once
// The square icon button of the panels (text styles, table rows and columns): filled with the
// segment colour while selected, white otherwise; it never changes its selected flag itself.
#include <QWidget>

#include <functional>
#include <optional>

class StyleBtn : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString icon;                   // asset path
        bool isSelected = false;
        std::optional<double> iconSize; // 20 when none
        bool tint = false;              // icon white when selected, black when not
        std::function<void()> onTap;
    };

    explicit StyleBtn(Args args, QWidget* parent = nullptr);

    bool isSelected() const { return m_args.isSelected; }
    void setSelected(bool selected);
    double iconSide() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Args m_args;
};
