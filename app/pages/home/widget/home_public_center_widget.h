#pragma once
// The framed panel of the home content pages: the page padded on a light grey ground with a
// thin shadow marking its left edge against the menu.
#include <QWidget>

#include <optional>

class HomePublicCenterWidget : public QWidget {
    Q_OBJECT
public:
    // Without a height the panel takes the height of its content.
    HomePublicCenterWidget(QWidget* child, double width, std::optional<double> height = std::nullopt,
                           QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }
    // For a page whose own size changes with the window.
    void setPanelSize(double width, std::optional<double> height = std::nullopt);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_child;
};

HomePublicCenterWidget* homePublicCenterWidget(QWidget* child, double width, std::optional<double> height = std::nullopt,
                                               QWidget* parent = nullptr);
