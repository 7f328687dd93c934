/*
 * Prepares the ruler's settings in two steps: editorRulerModel() gives the base with its
 * screen-scaled sizes, and rulerForLabel() derives a copy for one label through copyWith(). The
 * base itself is not changed.
 */
#include "pages/edit/widget/board_widget/rluer_model.h"

#include "manager/screen/screen_manage.h"

#include <cmath>

RluerModel RluerModel::copyWith(const Changes& changes) const
{
    RluerModel copy = *this;
    if (changes.maxValue)
        copy.maxValue = *changes.maxValue;
    if (changes.ribbonPositionRect)
        copy.ribbonPositionRect = *changes.ribbonPositionRect;
    if (changes.textDrawDown)
        copy.textDrawDown = *changes.textDrawDown;
    if (changes.unitRatio)
        copy.unitRatio = *changes.unitRatio;
    // Each copy gets these fixed colours and divisions, whatever the source held; other fields
    // without a change keep the source's value.
    copy.tickColor = Qt::black;
    copy.markColor = QColor(0xFF9C27B0);
    copy.divisions = 5;
    copy.subDivisions = 5;
    return copy;
}

RluerModel editorRulerModel()
{
    RluerModel model;
    model.topMargin = uiRatio(5);
    model.thickStroke = uiRatio(2);
    model.thinStroke = uiRatio(1);
    model.shortTick = uiRatio(10);
    model.midTick = uiRatio(15);
    model.longTick = uiRatio(15);
    model.textStyle = appTextStyle({.color = 0xFF000000, .fontSize = uiRatio(8), .fontWeight = 300});
    model.maxValue = 100;
    model.unitRatio = 1;
    model.rulerHeight = uiRatio(60);
    model.textGap = uiRatio(2);
    model.textDrawDown = true;
    return model;
}

RluerModel rulerForLabel(const RluerModel& base, double labelMM, double labelDots, double zoom, bool textDrawDown)
{
    const double maxValue = std::isfinite(labelMM) && labelMM > 0 ? labelMM : 0;
    // Label dots times zoom over millimetres is the drawn length of one millimetre, and a fifth of
    // that is the ratio: 400 dots for 50 mm at zoom 1 give 1.6. A length of 0 gives a ratio of 0
    // instead of a division by zero.
    const double unitRatio = maxValue > 0 ? labelDots * zoom / maxValue / 5 : 0;
    // Dots or a zoom that are not finite can still spoil the ratio, so it is checked again here.
    return base.copyWith({.maxValue = maxValue, .textDrawDown = textDrawDown,
                          .unitRatio = std::isfinite(unitRatio) ? unitRatio : 0});
}
