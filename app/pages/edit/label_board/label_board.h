#pragma once
// The drawing area of one open label: a square board larger than the label, painted in one
// routine at the zoom about its centre and at the board position, with the label's background,
// its elements and, in edit mode, the printable area, dot grid, rubber band and guides. Taps and
// drags on the empty board clear the selection and drive the rubber band; touchpad pinches
// report through onPanZoom. Captures render the same routine into a picture.
#include "common/clock/timer.h"
#include "pages/edit/label_board/element_picture_cache.h"
#include "pages/edit/label_board/label_board_painter.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/editor_board_zoom.h"
#include "shared/state/subscription.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class LabelBoard : public QWidget {
    Q_OBJECT
public:
    // What the board asks of the label's element list and selection.
    struct Hooks {
        std::function<void()> cancelTap;                     // leave in-place editing, clear the selection
        std::function<void(const QRectF&)> checkRibbonInRect;  // select the frames wholly inside
        std::function<bool(const QPointF&)> elementAt;       // an element takes presses at this board point
        std::function<void(const QPointF&)> hoverAt;         // the pointer rests over this board point
        std::function<QString(const QPointF&)> toolTipAt;   // the hover text at this board point; empty for none
        std::function<void(QPainter&)> paintOver;            // the selection, drawn over the elements in view pixels
    };
    // (value, phase): phase 0 start with 1.0, 1 update with the change of scale, 2 end with 1.0.
    using PanZoom = std::function<void(double, int)>;

    struct Args {
        bool isPreview = false;
        PanZoom onPanZoom;
        Hooks hooks;
    };

    LabelBoard(std::shared_ptr<EditTemplateViewModel> document, std::shared_ptr<EditorBoardZoom> zoom, Args args,
               QWidget* parent = nullptr);

    // The elements in layer order, as the element list gives them.
    void setElements(QList<std::shared_ptr<const LabelBoardElement>> elements);
    // `labelSnapped`: one of the guides is the label's own, which outlines the label in green.
    void setGuides(QList<GuideSegments> guides, bool labelSnapped = false);
    // The elements that lie on the tiled spreadsheet marker (selected and bound to a column).
    void setSpreadsheetMarks(QList<int> tags);
    // The top-left of the unscaled board in this view; the board is scaled about its centre.
    void setBoardPosition(const QPointF& position);
    QPointF boardPosition() const { return m_position; }

    // Board pixels to this view's pixels, and back.
    QTransform boardTransform() const;
    QPointF toBoard(const QPointF& point) const;
    LabelBoardScene scene() const;
    // The label rectangle drawn alone, `pixelRatio` picture pixels per board pixel; preview mode
    // leaves the edit overlays out. Without background, the label is white under its elements
    // (what a printer prints).
    QImage capture(double pixelRatio, LabelBoardPainter::Mode mode = LabelBoardPainter::Mode::Preview,
                   bool withBackground = true) const;
    // The label rectangle drawn into exactly `pixels` (a print's dots); null past the pixel limit.
    QImage capture(const QSize& pixels, LabelBoardPainter::Mode mode, bool withBackground) const;
    const ElementPictureCache& pictureCache() const { return m_cache; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The label rectangle drawn into exactly `pixels`, whatever their number.
    QImage drawn(const QSize& pixels, LabelBoardPainter::Mode mode, bool withBackground) const;
    void cancelTap();
    // Asks the network image cache for the label's web background and cover pictures that have
    // not arrived yet; the board paints again when one does.
    void fetchWebPictures();
    // Hands a pointer event on to `target`, in its own pixels.
    void forward(QWidget* target, QMouseEvent* event);

    std::shared_ptr<EditTemplateViewModel> m_document;
    std::shared_ptr<EditorBoardZoom> m_zoom;
    Args m_args;
    QString m_localUUID;
    QList<std::shared_ptr<const LabelBoardElement>> m_elements;
    QList<GuideSegments> m_guides;
    bool m_labelSnapped = false;
    QList<int> m_spreadsheetMarks;
    QPointF m_position;
    ElementPictureCache m_cache;
    std::vector<state::Subscription> m_watches;
    state::Subscription m_gridWatch;
    // The label's web pictures by address: arrived, on their way, or not to be had.
    QHash<QString, QImage> m_webPictures;
    QSet<QString> m_webPending;
    QSet<QString> m_webFailed;
    // Pointer state of a press on the empty board.
    bool m_pressed = false;
    bool m_panning = false;
    QPointF m_pressPoint;
    // The frame that took a press made over it by that press; it gets the gesture's moves.
    QPointer<QWidget> m_pressTarget;
    double m_lastPinchScale = 1.0;
    double m_lastPinchChange = 1.0;
};
