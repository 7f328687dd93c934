#pragma once
// The picture being cropped with its cut: the picture turned as the controller says and fitted
// into the view, the area outside the cut dimmed, a grid of thirds and thick corners; dragging
// inside moves the cut, dragging a corner resizes it. A spinner shows until a picture is set.
#include "pages/edit/dialog/crop/crop_controller.h"

#include <QImage>
#include <QWidget>

#include <optional>

class CircularProgress;

class CropImageView : public QWidget {
    Q_OBJECT
public:
    explicit CropImageView(CropController& controller, QWidget* parent = nullptr);

    // The decoded picture; a null picture keeps the spinner.
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }
    // Where the cut lies in the view, for painting and pointer tests.
    QRectF cutOnView() const;
    // Call after changing the controller from outside.
    void refresh();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Grab { none, move, corner };
    // The shown picture's place in the view and its scale (view pixels per picture pixel).
    QRectF pictureOnView() const;
    double scale() const;
    QPointF toPicture(const QPointF& viewPoint) const;

    CropController& m_controller;
    QImage m_image;
    QImage m_shown;
    int m_shownTurns = -1;
    CircularProgress* m_spinner = nullptr;
    Grab m_grab = Grab::none;
    CropController::Corner m_corner = CropController::Corner::topLeft;
    QPointF m_last;
};
