#pragma once
// What the font catalogue reaches outside itself: the service's font pages and font lookup,
// the file download, the settings store and the text engine. The service client and the
// download code implement these; tests give their own.
#include "l10n/key_value_store.h"
#include "pages/edit/models/net/font_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FontService {
public:
    virtual ~FontService() = default;
    // One page of the online font list (pages counted from 1); none when the request failed.
    virtual void fontPage(int pageNo, int pageSize, std::function<void(std::optional<QList<FontModel>>)> done) = 0;
    // The service's record of the font with this name; none when there is none.
    virtual void fontByName(const QString& name, std::function<void(std::optional<FontModel>)> done) = 0;
};

class FontFileDownloader {
public:
    virtual ~FontFileDownloader() = default;
    // Downloads the font file into the Font data folder; the file's path, or none on failure.
    virtual void download(const QString& address, const QString& fontName, std::function<void(std::optional<QString>)> done) = 0;
};

struct FontCatalogServices {
    std::shared_ptr<FontService> service;
    std::shared_ptr<FontFileDownloader> downloader;
    std::shared_ptr<KeyValueStore> store;
    // Registers a font file with the text engine under the catalogue's name; none: the
    // application font database (registerFontFile).
    std::function<bool(const QString& name, const QString& path)> registerFont;
};
