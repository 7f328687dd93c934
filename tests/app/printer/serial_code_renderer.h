#pragma once
// A label renderer for tests: a 50 × 30 mm label (400 × 240 dots) carrying a Code 128 of what it
// was asked to show, so that a printed page tells which label it is. Records every call.
#include "printer/label_renderer.h"

#include <QList>
#include <QPair>
#include <QString>

class SerialCodeRenderer : public LabelRenderer {
public:
    QSize size{400, 240};
    QList<QPair<int, int>> labelCalls;  // (serial index, data row)
    int plainCalls = 0;
    int coverCalls = 0;
    bool failToDraw = false;
    double dpi = kBoardDpi;  // as the road last set it

    // Draws at the dots it is given from now on, as the program's renderer does.
    void setPrintDots(const PrintDots& dots) override
    {
        dpi = dots.dpi;
        size = dots.dots;
    }
    QImage renderLabel(int serialIndex, int dataRow) override;
    QImage renderPlain() override;
    QImage renderCover() override;

    QImage draw(const QString& content) const;
};

// The text of the first barcode found in the picture; empty when none reads.
QString decodeBarcode(const QImage& image);
