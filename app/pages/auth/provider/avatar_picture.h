#pragma once
// Prepares a picked picture for the avatar upload in the cache folder: a PNG goes up at its
// own size, anything else as a JPEG whose larger side is 300 pixels. Each written file is named
// after the encoding it holds, so the service never gets JPEG bytes under a ".png" name.
#include "tool/image/image_tool_data.h"

#include <QString>

namespace AvatarPicture {

// The extension with its dot for encoded picture bytes ("" when they are no known picture).
QString extensionOf(const QByteArray& bytes);

// The prepared file's path, or "" when the picture cannot be read or written.
QString prepare(const ImageToolData& picked, const QString& cacheDir);

} // namespace AvatarPicture
