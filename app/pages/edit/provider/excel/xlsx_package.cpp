/*
 * Opens a zip archive over bytes held in memory with libzip and unpacks single entries from it in
 * chunks. The archive handle and its bytes live together in one heap object, so moving a package
 * leaves the buffer that libzip reads where it is. Failures are reported through an empty optional
 * and the caller's `error` string, which must not be null.
 */
#include "pages/edit/provider/excel/xlsx_package.h"

#include <zip.h>

#include <algorithm>

namespace {

constexpr qint64 kChunk = 64 * 1024;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

} // namespace

struct XlsxPackage::Archive {
    QByteArray bytes;  // the archive reads from these; they live as long as it does
    zip_t* zip = nullptr;
    ~Archive()
    {
        // Runs before `bytes` is destroyed, so the handle never outlives its buffer.
        if (zip)
            zip_discard(zip);
    }
};

XlsxPackage::XlsxPackage(std::unique_ptr<Archive> archive) : m_archive(std::move(archive)) {}
// Defaulted here because unique_ptr needs the complete Archive to delete it. A moved-from package
// has no archive, so its other methods must not be called.
XlsxPackage::XlsxPackage(XlsxPackage&&) noexcept = default;
XlsxPackage& XlsxPackage::operator=(XlsxPackage&&) noexcept = default;
XlsxPackage::~XlsxPackage() = default;

std::optional<XlsxPackage> XlsxPackage::open(QByteArray bytes, QString* error)
{
    auto archive = std::make_unique<Archive>();
    archive->bytes = std::move(bytes);
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source =
        zip_source_buffer_create(archive->bytes.constData(), zip_uint64_t(archive->bytes.size()), 0, &zipError);
    if (source)
        archive->zip = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (!archive->zip) {
        *error = QStringLiteral("not a zip archive: ") + QString::fromUtf8(zip_error_strerror(&zipError));
        // A successful open takes over the source; after a failed one it still belongs to this
        // function.
        if (source)
            zip_source_free(source);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    return XlsxPackage(std::move(archive));
}

bool XlsxPackage::contains(const QString& name) const
{
    return zip_name_locate(m_archive->zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

std::optional<QByteArray> XlsxPackage::part(const QString& name, qint64 maxBytes, QString* error,
                                            const std::function<bool(QByteArray&)>& enough) const
{
    const zip_int64_t index = zip_name_locate(m_archive->zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        *error = QStringLiteral("missing part ") + name;
        return std::nullopt;
    }
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(m_archive->zip, zip_uint64_t(index), 0));
    if (!entry) {
        *error = QStringLiteral("cannot open part ") + name + QStringLiteral(": ") +
                 QString::fromUtf8(zip_strerror(m_archive->zip));
        return std::nullopt;
    }
    // The sizes in the archive's directory are not trusted: the limit is applied while reading.
    QByteArray text;
    for (;;) {
        const qsizetype at = text.size();
        // Doubling the capacity keeps the copying in proportion to the part's size.
        if (text.capacity() < at + kChunk)
            text.reserve(std::max<qsizetype>(at + kChunk, 2 * text.capacity()));
        text.resize(at + kChunk);
        const zip_int64_t got = zip_fread(entry.get(), text.data() + at, zip_uint64_t(kChunk));
        if (got < 0) {
            *error = QStringLiteral("damaged part ") + name + QStringLiteral(": ") +
                     QString::fromUtf8(zip_file_strerror(entry.get()));
            return std::nullopt;
        }
        text.resize(at + qsizetype(got));
        if (got == 0)
            return text;
        // Asked before the limit is checked, so a part cut down to what is needed is not refused
        // for the surplus of its last chunk.
        if (enough && enough(text))
            return text;
        // Checked after each chunk, so an oversized part is held for at most one chunk past the
        // limit.
        if (text.size() > maxBytes) {
            *error = QStringLiteral("part too large when unpacked: ") + name;
            return std::nullopt;
        }
    }
}
