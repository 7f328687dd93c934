#pragma once
// The files of a label folder: the preview kept only when it is a picture, its picture made
// with rounded corners, and the update time's text. They are written through WholeFile, so a
// crash or a full disk leaves the old file or the new one.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace LabelFolderFiles {

// Replaces the preview only with a decodable picture answered with HTTP 200; otherwise the old
// file stays. True when the file was replaced.
bool storeFetchedPreview(const QString& path, int status, const QByteArray& body);
// PNG with the fastest lossless compression: previews are rewritten on every save and may be
// thousands of pixels wide.
std::optional<QByteArray> fastPng(const QImage& picture);
// The picture with its corners cut round and transparent; nothing when the bytes are no picture.
std::optional<QByteArray> roundedPreview(const QByteArray& png, double radius);
std::optional<QByteArray> roundedPreview(const QImage& picture, double radius);
// Local time as year-month-day hour:minute:second.milliseconds, no zone.
QString updateTimeText(qint64 msSinceEpoch);

} // namespace LabelFolderFiles
