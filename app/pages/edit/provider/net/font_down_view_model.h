#pragma once
// Font downloads: the names of the fonts being downloaded, and whether a font's file is here.
#include "pages/edit/provider/net/font_catalog_services.h"
#include "shared/state/family.h"

#include <QSet>
#include <QStringList>

class FontDownViewModel : public state::Holder<QStringList> {
public:
    explicit FontDownViewModel(FontCatalogServices services);

    // The font's file was downloaded before ("font_db_" + name is stored).
    bool hasDownFont(const QString& name) const;
    // Downloaded before and its file is still where it was stored.
    bool hasFontFile(const QString& name) const;
    bool isDownLoading(const QString& name);
    // Registers a font that is here (once per run), or downloads it; see the catalogue's rules.
    void downFont(const FontModel& font);

    static QString storeKey(const QString& name) { return QStringLiteral("font_db_") + name; }

protected:
    QStringList build() override { return {}; }

private:
    void startDownload(const QString& name, const QString& address);
    bool registerFont(const QString& name, const QString& path);

    FontCatalogServices m_services;
    QSet<QString> m_registered;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

state::Single<FontDownViewModel>& fontDownViewModelProvider();
