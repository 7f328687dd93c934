/*
 * Builds a new palette on every call and keeps no shared state; roles that are not set here keep
 * the default palette's colours.
 */
#include "startup/app_theme.h"

#include "common/color/app_colors.h"

QPalette appThemePalette()
{
    const QColor white(0xFFFFFFFF);
    const QColor black(0xFF000000);
    QPalette palette;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::ToolTipBase})
        palette.setColor(role, white);
    // Without a colour group setColor() fills the active, inactive and disabled groups alike, so
    // disabled text is as black as enabled text.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        palette.setColor(role, black);
    palette.setColor(QPalette::BrightText, white);
    palette.setColor(QPalette::Highlight, QColor::fromRgba(kNattierThemeColor));
    palette.setColor(QPalette::HighlightedText, black);
    palette.setColor(QPalette::Link, QColor::fromRgba(kThemeColor));
    palette.setColor(QPalette::LinkVisited, QColor::fromRgba(kThemeColor));
    palette.setColor(QPalette::PlaceholderText, QColor(0xFFAEAEAE));
    return palette;
}
