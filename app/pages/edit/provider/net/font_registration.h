#pragma once
// Makes a downloaded font file available to text drawn afterwards under the catalogue's name.
#include <QString>

// Reads the file, registers its bytes with the application font database and, when the
// font's own family differs from the catalogue name, makes the name stand for that family.
// False when the file cannot be read or holds no font.
bool registerFontFile(const QString& name, const QString& path);
