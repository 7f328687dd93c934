#pragma once
// The up to two dashed segments of one alignment guide, in board pixels, as the guide painter
// draws them.
#include <QLineF>

#include <optional>

struct GuideSegments {
    std::optional<QLineF> vertical;
    std::optional<QLineF> horizontal;
    bool operator==(const GuideSegments&) const = default;
};
