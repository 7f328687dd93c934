#pragma once
// The read-outs of the editor's status bar: the label size, the position of one selected
// element, the print direction icon, and the range of the zoom slider.
#include <QRectF>
#include <QString>

#include <optional>

class EditorBoardZoom;

namespace StatusBarText {

// "<Template size:> 50.0mm x 30.0mm".
QString templateSize(double widthMM, double heightMM);
// "<Position:>12.5mm   3.0mm"; none gives 0.0 for both.
QString position(std::optional<QPointF> positionMM);
// The position of a frame on the board in millimetres from the label's top-left corner, by the
// frames' own 8 dots a millimetre so that it reads as the stored millimetres.
QPointF positionMM(const QRectF& frame, const QRectF& labelRect);
// The print direction icon of a document rotation (90 up, 180 right, 270 down, else left).
QString printDirectionIcon(double rotation);

struct ZoomRange {
    double min = 0;
    double max = 0;
    double shown = 0;  // the current zoom, or the minimum when it is below
};
// The zoom holder's own range around its fit zoom.
ZoomRange zoomRange(const EditorBoardZoom& zoom, double current);

} // namespace StatusBarText
