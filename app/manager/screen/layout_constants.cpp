/*
 * Defines the layout sizes as functions that compute once and then return the stored number. The
 * window limits scale by screenRatio() alone; the other single sizes go through uiRatio(), which
 * also divides by the device pixel ratio. A call made before ScreenManage::displaySize() would
 * freeze a size at the initial screen ratio of 1.0.
 */
#include "manager/screen/layout_constants.h"

#include "manager/screen/screen_manage.h"

// The function-local static delays the calculation until the first call; a namespace-scope
// constant would run it during program start, before any measurement.
#define QV_SCREEN_CONSTANT(name, expression) \
    double name()                          \
    {                                      \
        static const double value = (expression); \
        return value;                      \
    }

QV_SCREEN_CONSTANT(kAppMinWidth, 1530 * screenIns().screenRatio())
QV_SCREEN_CONSTANT(kAppMinHeight, 920 * screenIns().screenRatio())
QV_SCREEN_CONSTANT(kAppMaxWidth, 1920 * screenIns().screenRatio())
QV_SCREEN_CONSTANT(kAppMaxHeight, 1080 * screenIns().screenRatio())
QV_SCREEN_CONSTANT(kPrintDialogW, uiRatio(1000))
QV_SCREEN_CONSTANT(kPrintDialogH, uiRatio(650))
QV_SCREEN_CONSTANT(kDialogTitleWidgetHeight, uiRatio(50))
QV_SCREEN_CONSTANT(kLabelRadius, uiRatio(6))
QV_SCREEN_CONSTANT(kCornerRadius, uiRatio(6))
QV_SCREEN_CONSTANT(kLabelBoardUIWidth, uiRatio(600))
QV_SCREEN_CONSTANT(kLabelBoardUIHeight, uiRatio(500))
QV_SCREEN_CONSTANT(kTopToolHeight, uiRatio(86))
QV_SCREEN_CONSTANT(kBottomToolHeight, uiRatio(80))
QV_SCREEN_CONSTANT(kLabelListWidgetHeight, uiRatio(45))
QV_SCREEN_CONSTANT(kRibbonToolWidth, uiRatio(340))
QV_SCREEN_CONSTANT(kRibbonLayerToolWidth, uiRatio(60))
QV_SCREEN_CONSTANT(kNewRibbonToolWidth, uiRatio(100))
QV_SCREEN_CONSTANT(kBaseLabelBoardPadding, uiRatio(200))
QV_SCREEN_CONSTANT(kBoardPointsize, uiRatio(30))
QV_SCREEN_CONSTANT(kGestureWidgetMinWidth, uiRatio(32))
QV_SCREEN_CONSTANT(kGestureWidgetMinHeight, uiRatio(32))
QV_SCREEN_CONSTANT(kPrinterInfoWidth, uiRatio(450))
QV_SCREEN_CONSTANT(kHomeLeftTabWidth, uiRatio(270))
QV_SCREEN_CONSTANT(kHomeRightTabWidth, uiRatio(300))
QV_SCREEN_CONSTANT(kLabelInfoSetDialogW, uiRatio(1100))
QV_SCREEN_CONSTANT(kLabelInfoSetWidth, uiRatio(580))

QSizeF kLabelBoardUISize()
{
    // With pixel ratio and screen ratio both 1, this is 1530 - 100 - 60 - 340 = 1030 wide and 920
    // - 45 - 86 - 80 = 709 high.
    static const QSizeF value(kAppMinWidth() - kNewRibbonToolWidth() - kRibbonLayerToolWidth() - kRibbonToolWidth(),
                              kAppMinHeight() - kLabelListWidgetHeight() - kTopToolHeight() - kBottomToolHeight());
    return value;
}
