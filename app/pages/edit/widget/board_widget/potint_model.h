#pragma once
// Where the dot grid starts: its first dot sits `offset` board pixels in from the grid area's
// top-left corner, and dots follow every `spacing` pixels.
struct PotintModel {
    double offset = 5.0;
    double spacing = 8;
    double size = 1;
    bool operator==(const PotintModel&) const = default;
};
