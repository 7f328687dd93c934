#pragma once
// The parts of a workbook held in memory as a zip archive, read one by one under a size limit.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class XlsxPackage {
public:
    // None, with the reason in `error`, when the bytes are not a zip archive.
    static std::optional<XlsxPackage> open(QByteArray bytes, QString* error);

    XlsxPackage(XlsxPackage&&) noexcept;
    XlsxPackage& operator=(XlsxPackage&&) noexcept;
    ~XlsxPackage();

    bool contains(const QString& name) const;

    // The unpacked part; none, with the reason in `error`, when it is missing, damaged or larger
    // than maxBytes. `enough`, when given, sees the text after every chunk and may cut it short:
    // it returns true once nothing more is needed.
    std::optional<QByteArray> part(const QString& name, qint64 maxBytes, QString* error,
                                   const std::function<bool(QByteArray&)>& enough = {}) const;

private:
    struct Archive;
    explicit XlsxPackage(std::unique_ptr<Archive> archive);
    std::unique_ptr<Archive> m_archive;
};
