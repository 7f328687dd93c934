#pragma once
// The arc text the layout and painter tests draw: black 25-point PingFang without extra spacing.
#include "pages/edit/widget/board_widget/circular_text/circular_text_model.h"

// `text` along an arc of `angle` degrees.
inline CircularTextModel arcText(const QString& text, double angle)
{
    CircularTextModel m;
    m.text = text;
    m.angle = angle;
    m.style.color = Qt::black;
    m.style.fontSize = 25;
    m.style.family = "PingFang";
    m.style.letterSpacing = 0;
    return m;
}
