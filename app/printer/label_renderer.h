#pragma once
// Draws the print panel's label into pictures at printer resolution (one pixel per 203-dpi dot),
// straight from the label's model. The print road asks it for each label number in turn.
#include <QImage>

class LabelRenderer {
public:
    virtual ~LabelRenderer() = default;
    // The label without its background picture, every serial-number element at print index
    // `serialIndex` and the spreadsheet-bound elements filled from data row `dataRow`.
    virtual QImage renderLabel(int serialIndex, int dataRow) = 0;
    // The label as it stands, without its background picture (a label without numbered elements).
    virtual QImage renderPlain() = 0;
    // The label over its background picture: the cover image of a print-history copy.
    virtual QImage renderCover() = 0;
};
