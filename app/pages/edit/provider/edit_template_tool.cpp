/*
 * Maps a rotation to the turned size and its quarter turns: 40 x 30 gives {30, 40, 1} at 90.
 */
#include "pages/edit/provider/edit_template_tool.h"

namespace EditTemplateTool {

QList<double> getRotationSize(const QSizeF& size, double rotation)
{
    if (rotation == 90)
        return {size.height(), size.width(), 1};
    if (rotation == 180)
        return {size.width(), size.height(), 2};
    if (rotation == 270)
        return {size.height(), size.width(), 3};
    return {size.width(), size.height(), 0};
}

} // namespace EditTemplateTool
