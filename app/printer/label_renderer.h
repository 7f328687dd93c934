#pragma once
// Draws the print panel's label into pictures at printer resolution (one pixel per printer dot),
// straight from the label's model. The print road asks it for each label number in turn.
#include "common/tool/print_dots.h"

#include <QImage>

class LabelRenderer {
public:
    // The resolution of the board's own dots; pictures are drawn at this unless told otherwise.
    static constexpr double kBoardDpi = PrintDots::kBoardDpi;

    virtual ~LabelRenderer() = default;
    // The dots of the pictures renderLabel and renderPlain draw from now on: the label's
    // millimetres at the printer's resolution, the size of the page before it is turned.
    virtual void setPrintDots(const PrintDots& dots) = 0;
    // The label without its background picture, every serial-number element at print index
    // `serialIndex` and the spreadsheet-bound elements filled from data row `dataRow`.
    virtual QImage renderLabel(int serialIndex, int dataRow) = 0;
    // The label as it stands, without its background picture (a label without numbered elements).
    virtual QImage renderPlain() = 0;
    // The label over its background picture at the board's resolution: the cover image of a
    // print-history copy.
    virtual QImage renderCover() = 0;
    // The element that kept the last picture from being drawn and why; empty when none did.
    virtual QString lastRefusal() const { return {}; }
};
