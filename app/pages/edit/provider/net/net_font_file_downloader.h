#pragma once
// Downloads a catalogue font's compressed file into the Font folder and unpacks it there.
#include "pages/edit/provider/net/font_catalog_services.h"

class NetFontFileDownloader : public FontFileDownloader {
public:
    // fontFolder: the Font data folder, made when missing.
    explicit NetFontFileDownloader(QString fontFolder) : m_folder(std::move(fontFolder)) {}

    void download(const QString& address, const QString& fontName, std::function<void(std::optional<QString>)> done) override;

private:
    QString m_folder;
};
