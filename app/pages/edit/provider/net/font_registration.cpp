/*
 * Reads a font file within a size limit, hands its bytes to Qt's application font database and
 * maps the catalogue name to the family found inside.
 */
#include "pages/edit/provider/net/font_registration.h"

#include "common/log/llog.h"
#include "tool/file/file_tool_ex.h"

#include <QFont>
#include <QFontDatabase>

namespace {
// Larger files are no font of the catalogue; reading them whole would only waste memory.
constexpr qint64 kMaxFontBytes = 64 * 1024 * 1024;
} // namespace

bool registerFontFile(const QString& name, const QString& path)
{
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(path, kMaxFontBytes);
    if (!file.ok()) {
        llog().w(QStringLiteral("font file cannot be read: ") + file.error);
        return false;
    }
    const int id = QFontDatabase::addApplicationFontFromData(file.bytes);
    if (id < 0) {
        llog().w(QStringLiteral("font file holds no font: ") + path);
        return false;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // If the catalogue says A and the file's first family is B, a QFont asking for A is drawn with
    // B.
    if (!families.isEmpty() && families.first() != name)
        QFont::insertSubstitution(name, families.first());
    return true;
}
