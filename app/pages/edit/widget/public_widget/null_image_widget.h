#pragma once
// The placeholder shown where a picture is missing or cannot be decoded.
#include <QPixmap>
#include <QWidget>

class QPainter;

class NullImageWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kAsset = "assets/icons/null_image@2x.png";

    explicit NullImageWidget(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The placeholder drawn into `box`: the picture centred at its natural size, for views
    // that paint instead of nesting widgets.
    static void paintPlaceholder(QPainter& painter, const QRectF& box);

protected:
    void paintEvent(QPaintEvent* event) override;
};

NullImageWidget* nullImageWidget(QWidget* parent = nullptr);
