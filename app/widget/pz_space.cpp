/*
 * Each gap pins one axis to its length rounded to whole pixels (7.5 becomes 8) and leaves the
 * other free to grow.
 */
#include "widget/pz_space.h"

PZSpaceHeight::PZSpaceHeight(double height, QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(qRound(height));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setMinimumWidth(0);
}

PZSpaceWidth::PZSpaceWidth(double width, QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(qRound(width));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    setMinimumHeight(0);
}
