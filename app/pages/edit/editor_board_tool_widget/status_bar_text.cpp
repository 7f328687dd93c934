/*
 * Formats label size, element position, print direction and zoom limits as the texts, icon path
 * and range for a status bar, without keeping any state.
 */
#include "pages/edit/editor_board_tool_widget/status_bar_text.h"

#include "pages/edit/models/base/edit_ribbon_location_model.h"
#include "pages/edit/provider/editor_board_zoom.h"
#include "widget/kit_text.h"

namespace StatusBarText {

namespace {

QString mm(double value)
{
    // One decimal, rounded; "-0.0" for a value that rounds to zero from below.
    return QString::number(value, 'f', 1) + QStringLiteral("mm");
}

} // namespace

QString templateSize(double widthMM, double heightMM)
{
    return kitText(QStringLiteral("editor_templateSize")) + QLatin1Char(' ') + QString::number(widthMM, 'f', 1)
           + QStringLiteral("mm x ") + mm(heightMM);
}

QString position(std::optional<QPointF> positionMM)
{
    // Without a position both coordinates read 0.0mm.
    const QPointF at = positionMM.value_or(QPointF());
    return kitText(QStringLiteral("editor_position")) + mm(at.x()) + QStringLiteral("   ") + mm(at.y());
}

QPointF positionMM(const QRectF& frame, const QRectF& labelRect)
{
    // Measured from the label's top left corner, so a frame left of or above the label gives
    // negative values.
    return QPointF((frame.x() - labelRect.x()) / kCanvasDotsPerMM, (frame.y() - labelRect.y()) / kCanvasDotsPerMM);
}

QString printDirectionIcon(double rotation)
{
    // The fraction is cut off first, so 90.7 counts as 90 and gives "up"; anything but the three
    // listed turns, such as 0, 45 or -90, gives "left".
    const int turn = int(rotation);
    const char* name = turn == 90 ? "up" : turn == 180 ? "right" : turn == 270 ? "down" : "left";
    return QStringLiteral("assets/icons/circular_arrow_%1@2x.png").arg(QLatin1String(name));
}

ZoomRange zoomRange(const EditorBoardZoom& zoom, double current)
{
    // A current zoom below the minimum is raised to it: with a minimum of 0.5, 0.3 becomes 0.5.
    return {zoom.minZoom(), zoom.maxZoom(), std::max(current, zoom.minZoom())};
}

} // namespace StatusBarText
