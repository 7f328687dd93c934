// Fuzz target of the backup archive reader: any bytes are unpacked, without a password and with
// one, into a folder of their own under small limits. Whatever the archive says, nothing may be
// written outside that folder, and a refused archive leaves nothing behind.
#include "tool/zip/zip_tool.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Small enough that each run stays quick, large enough for the corpus' archives.
constexpr ZipTool::UnzipLimits kLimits{int64_t(16) << 20, 2000, int64_t(8) << 20};

bool isEmptyOrMissing(const QString& folder)
{
    return !QDir(folder).exists() || QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    require(root.isValid());
    const QByteArray archive(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& password : {QString(), QStringLiteral("p")}) {
        const QString target = root.filePath(QStringLiteral("target"));
        const ZipTool::ZipResult result = ZipTool::unZipBuffer(target, archive, password, kLimits);
        if (!result.ok())
            require(isEmptyOrMissing(target));
        // Only the target folder may have appeared beside it.
        const QStringList beside = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        require(beside.isEmpty() || beside == QStringList{QStringLiteral("target")});
        QDir(target).removeRecursively();
    }
    return 0;
}
