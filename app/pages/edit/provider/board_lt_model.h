#pragma once
// The board's left and top inside the editor's view area, in logical pixels.
struct BoardLTModel {
    double x = 0;
    double y = 0;

    bool operator==(const BoardLTModel&) const = default;
};
