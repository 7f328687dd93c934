#pragma once
// One picked or compressed picture as it travels between the image tools and their callers.
#include <QByteArray>
#include <QString>

#include <optional>

struct ImageToolData {
    double width = 0;   // pixels; 0 when not measured
    double height = 0;
    std::optional<QByteArray> bytes;  // the encoded picture
    QString path;
    QString fileName;
    std::optional<double> fileSizeMB;  // bytes / 1000 / 1000
    bool isCancelled = false;

    // True when a file exists at `path`.
    bool hasImage() const;
    bool operator==(const ImageToolData&) const = default;
};
