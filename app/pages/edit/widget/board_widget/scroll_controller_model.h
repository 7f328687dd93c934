#pragma once
// What a canvas scroll bar shows: the current offset and the largest offset (0: nothing to
// scroll), both in logical pixels.
struct ScrollControllerModel {
    double offset = 0;
    double maxScroll = 0;
    bool operator==(const ScrollControllerModel&) const = default;
};

enum class ScrollbarPosition { right, bottom, left, top };
enum class ToClickDirection { up, down };
