#pragma once
// The measures and marks of one millimetre ruler beside the editor's board; the board keeps one
// model and each ruler derives its own copy for its axis and the current zoom.
#include "widget/app_text_style.h"

#include <QColor>
#include <QRectF>

#include <optional>

struct RluerModel {
    double topMargin = 5;
    double thickStroke = 2;
    double thinStroke = 1;
    double shortTick = 10;
    double midTick = 15;
    double longTick = 15;  // also the height of the selection mark
    QColor tickColor = Qt::black;
    QColor markColor = QColor(0xFF9C27B0);
    AppTextStyle textStyle;
    double maxValue = 100;  // millimetres marked
    double divisions = 5;
    double unitRatio = 1;  // pixels per fifth of a millimetre
    double rulerHeight = 60;
    double textGap = 2;
    double subDivisions = 5;
    bool textDrawDown = true;  // numbers below the ticks
    std::optional<QRectF> ribbonPositionRect;  // the one selected element's extent, from the scale's 0

    struct Changes {
        std::optional<double> maxValue;
        std::optional<std::optional<QRectF>> ribbonPositionRect;
        std::optional<bool> textDrawDown;
        std::optional<double> unitRatio;
    };
    RluerModel copyWith(const Changes& changes) const;

    // The scale's length in pixels: maxValue millimetres of 5 × unitRatio.
    double scaleLength() const { return maxValue * 5 * unitRatio; }

    bool operator==(const RluerModel&) const = default;
};

// The editor's ruler model, sizes through uiRatio.
RluerModel editorRulerModel();

// The ruler of a label `labelMM` long, `labelDots` dots at zoom `zoom`; a label of no length
// gets a scale of no length instead of a division by zero.
RluerModel rulerForLabel(const RluerModel& base, double labelMM, double labelDots, double zoom, bool textDrawDown);
