#pragma once
// A label's size in printer dots at one resolution: its millimetres at that dpi, rounded once.
// The print road, the picture it captures and the page writer all take this one value, so the
// picture of a page always has exactly the dots the page has and is never resampled.
#include <QSize>
#include <QSizeF>

struct PrintDots {
    // The board's own dots: one board unit at zoom 1 is one dot of a 203-dpi printer.
    static constexpr double kBoardDpi = 203;

    QSize dots;       // one pixel per printer dot
    double dpi = 0;

    // Null when the size or the resolution is not a positive finite number, or the dots would not
    // fit an int.
    static PrintDots of(const QSizeF& millimetres, double dpi);
    // The dots of one side.
    static int side(double millimetres, double dpi);

    bool isNull() const { return dots.isEmpty() || !(dpi > 0); }
    // The same page turned a quarter: width and height swapped.
    PrintDots transposed() const { return {dots.transposed(), dpi}; }
    bool operator==(const PrintDots&) const = default;
};
