#pragma once
// The geometry of a grid of cards: as many columns as fit cells of at most the given width,
// the width shared out evenly, fixed gaps and a fixed width-to-height ratio.
#include <QRectF>

struct TemplateGridLayout {
    double maxCrossAxisExtent = 0;
    double mainAxisSpacing = 0;   // between rows
    double crossAxisSpacing = 0;  // between columns
    double childAspectRatio = 1;  // width ÷ height

    int columnsFor(double width) const;
    QSizeF cellSize(double width) const;
    QRectF cellRect(int index, double width) const;
    double contentHeight(int count, double width) const;

    bool operator==(const TemplateGridLayout&) const = default;
};

// The grid of every label list: cells at most 240 u wide, 20 u apart both ways, aspect 0.8.
// Made at its first use and shared.
const TemplateGridLayout& sliverGridDelegateWithMaxCrossAxisExtent();
