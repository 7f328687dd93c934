/*
 * Builds test archives with libzip, and checks finished ones for encryption through ZipDirectory
 * instead.
 */
#include "support/zip_archives.h"

#include "tool/zip/zip_directory.h"

#include <zip.h>

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

void writeRawArchive(const QString& path, const QList<RawZipEntry>& entries, const char* password)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const RawZipEntry& entry : entries) {
        // The buffer is not copied: libzip reads it during zip_close, so `entries` must stay
        // unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.constData(), zip_uint64_t(entry.content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << zip_strerror(archive);
        // Octal 0120777 is a symbolic link with mode 777; the Unix mode sits in the upper 16 bits
        // of the attributes.
        if (entry.link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0120777) << 16);
        if (password && entry.encrypted)
            zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, password);
    }
    // The archive is written only here, so errors in writing or encrypting show up at this call.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

bool anyEntryEncrypted(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const ZipDirectory::Directory directory = ZipDirectory::read(file);
    EXPECT_TRUE(directory.ok()) << directory.error.toStdString();
    // Flag bit 0 marks an encrypted entry, and method 99 is the marker WinZip AES puts in place of
    // the real compression method.
    return std::any_of(directory.entries.begin(), directory.entries.end(),
                       [](const ZipDirectory::Entry& e) { return (e.flags & 1) != 0 || e.method == 99; });
}

QString sevenZip()
{
    return QStandardPaths::findExecutable(QStringLiteral("7z"));
}
