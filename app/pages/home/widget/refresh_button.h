#pragma once
// The round refresh button at the top of the home shell's card pages: the refresh picture on a
// clear ground, or a drawn arrow where the picture is missing.
#include <functional>

class AppButton;
class QWidget;

// side and iconSide are design pixels, scaled here.
AppButton* homeRefreshButton(double side, double iconSide, std::function<void()> onTap, QWidget* parent);
