#pragma once
// The app's light theme as a palette: primary and text cursor in the theme colour, text
// selection in the pale theme colour, white surfaces with black text.
#include <QPalette>

QPalette appThemePalette();
