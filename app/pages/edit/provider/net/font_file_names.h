#pragma once
// Where a catalogue font lives in the Font folder. Names and addresses come from the service,
// so both are reduced to plain file names and the result must stay inside the folder.
#include <QString>

namespace FontFileNames {

// folder/<name with spaces as "-">.ttf, or empty when no safe name is left.
QString ttfFilePath(const QString& folder, const QString& fontName);
// folder/<last segment of the address>; never the same file as the font itself.
QString compressedFilePath(const QString& folder, const QString& address, const QString& ttfPath);
// True when the path names a file directly inside the folder.
bool isInside(const QString& folder, const QString& path);

} // namespace FontFileNames
