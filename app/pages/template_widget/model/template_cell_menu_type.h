#pragma once
// The entries of a label card's context menu; each list passes the ones its cards offer and
// hears back the chosen one.
#include <QString>

enum class TemplateCellMenuType { share, upload, delete_, copy, rename, uploadMulti, print, edit, downAsLocal, makeSystem };

namespace TemplateCellMenuTypeEx {

// The value's number: its index plus 1.
int value(TemplateCellMenuType type);
// The message key of the entry's title; the publishing entry has a fixed text of its own.
QString textKey(TemplateCellMenuType type);

} // namespace TemplateCellMenuTypeEx
