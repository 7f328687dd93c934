#pragma once
// A local file for the picture of an image element: local paths pass through, web pictures
// are fetched once into the cache folder under a name made from the whole address.
#include <QString>

#include <functional>

namespace ImageFetch {

struct Fetched {
    QString path;   // the local file; empty on failure
    QString error;  // why no file could be had
    bool ok() const { return error.isEmpty(); }
};

// The cache name of a web picture: the SHA-256 of the whole address in hexadecimal, with the
// address's picture extension, or none while it is not known yet.
QString cacheBaseName(const QString& url);
// The address's picture extension (png, jpg, jpeg, gif, bmp, webp), lower-case; empty when
// its last segment has none of them.
QString pictureExtension(const QString& url);

// The file a web picture was fetched into under `cacheFolder`; empty while there is none.
QString cachedPath(const QString& url, const QString& cacheFolder);

// A source that does not begin with "http" comes back unchanged. Otherwise only http and
// https addresses are fetched; a file already cached under the address's name is used as it
// is; else the picture is downloaded (HTTP 200 only) into a temporary file in `cacheFolder`,
// checked to decode as a picture, and renamed into place. `done` runs once, on the UI thread;
// on failure nothing is left in the folder and the element keeps its picture reference.
void downImage(const QString& src, const QString& cacheFolder, std::function<void(const Fetched&)> done);

} // namespace ImageFetch
