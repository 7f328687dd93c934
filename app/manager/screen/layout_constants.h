#pragma once
// Layout constants, each computed at its first use from the screen factors of that moment
// and fixed from then on (so nothing may read them before the display has been measured).
#include <QSizeF>

// Window limits in physical pixels (screenRatio alone).
double kAppMinWidth();
double kAppMinHeight();
double kAppMaxWidth();
double kAppMaxHeight();

// Logical pixels of the UI.
double kPrintDialogW();
double kPrintDialogH();
double kDialogTitleWidgetHeight();
double kLabelRadius();
double kCornerRadius();
double kLabelBoardUIWidth();
double kLabelBoardUIHeight();
double kTopToolHeight();
double kBottomToolHeight();
double kLabelListWidgetHeight();
double kRibbonToolWidth();
double kRibbonLayerToolWidth();
double kNewRibbonToolWidth();
double kBaseLabelBoardPadding();
double kBoardPointsize();
double kGestureWidgetMinWidth();
double kGestureWidgetMinHeight();
double kPrinterInfoWidth();
double kHomeLeftTabWidth();
double kHomeRightTabWidth();
double kLabelInfoSetDialogW();
double kLabelInfoSetWidth();
// The editor canvas area into which a label is fitted.
QSizeF kLabelBoardUISize();
