/*
 * Keeps one shared set of cursors that starts with system shapes. intCustomMouse() overwrites it
 * in place and appCursors() hands out a reference to it, so a reference taken earlier sees the new
 * cursors too.
 */
#include "startup/custom_mouse.h"

#include <QPixmap>

#include <cmath>

namespace {

AppCursors& cursors()
{
    // Built on first use, because a QCursor needs a QGuiApplication; the values follow the field
    // order of AppCursors.
    static AppCursors value{Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
                            Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeHorCursor};
    return value;
}

QCursor cursorFrom(const QString& file, int hotX, int hotY, Qt::CursorShape fallback)
{
    QPixmap picture(file);
    if (picture.isNull())
        return QCursor(fallback);
    constexpr double kDrawnRatio = 3.0;
    picture.setDevicePixelRatio(kDrawnRatio);
    // Hot spots arrive in picture pixels, but QCursor takes them in logical ones: 22,17 becomes
    // 7,6 and 25,20 becomes 8,7.
    return QCursor(picture, int(std::lround(hotX / kDrawnRatio)), int(std::lround(hotY / kDrawnRatio)));
}

} // namespace

void intCustomMouse(const QString& assetFolder)
{
    const QString icons = assetFolder + QStringLiteral("/assets/icons/");
    AppCursors& c = cursors();
    // Opposite corners lie on the same diagonal, so left-top and right-bottom share one picture.
    c.iconCursorLT = cursorFrom(icons + QStringLiteral("mouse_cursor-left@2x.png"), 22, 17, Qt::SizeFDiagCursor);
    c.iconCursorLB = cursorFrom(icons + QStringLiteral("mouse_cursor-right@2x.png"), 22, 17, Qt::SizeBDiagCursor);
    c.iconCursorRT = cursorFrom(icons + QStringLiteral("mouse_cursor-right@2x.png"), 22, 17, Qt::SizeBDiagCursor);
    c.iconCursorRB = cursorFrom(icons + QStringLiteral("mouse_cursor-left@2x.png"), 22, 17, Qt::SizeFDiagCursor);
    c.iconCursorVertical = cursorFrom(icons + QStringLiteral("mouse_cursor-vertical@2x.png"), 25, 20, Qt::SizeVerCursor);
    c.iconCursorHorizontal = cursorFrom(icons + QStringLiteral("mouse_cursor-horizontal@2x.png"), 25, 20, Qt::SizeHorCursor);
}

const AppCursors& appCursors()
{
    return cursors();
}
