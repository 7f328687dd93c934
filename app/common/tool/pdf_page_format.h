#pragma once
// The page of a PDF document: its size and four margins, all in PDF points (1/72 inch).
#include <QSizeF>

struct PdfPageFormat {
    static constexpr double kPointsPerMm = 72.0 / 25.4;

    double width = 0;
    double height = 0;
    double marginTop = 0;
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;

    static PdfPageFormat fromMillimetres(double widthMm, double heightMm)
    {
        return {widthMm * kPointsPerMm, heightMm * kPointsPerMm};
    }
    QSizeF sizeMm() const { return {width / kPointsPerMm, height / kPointsPerMm}; }
    bool operator==(const PdfPageFormat&) const = default;
};
