#pragma once
// The online font list, loaded page by page; page 1 begins with the system font entry.
#include "pages/edit/provider/net/font_catalog_services.h"
#include "shared/state/family.h"

#include <QList>

struct FontDataState {
    QList<FontModel> fonts;
    int nextPage = 1;
    bool loading = false;
    bool lastPage = false;
    bool error = false;
    int revision = 0;  // a refresh rebuilds every watcher even when nothing else changed
    bool operator==(const FontDataState&) const = default;
};

class FontDataViewModel : public state::Holder<FontDataState> {
public:
    static constexpr int kPageSize = 40;

    explicit FontDataViewModel(FontCatalogServices services);

    // Requests the next page unless one is on its way or the last has come.
    void loadNextPage();
    // Sets the same list again so that every view that watches the holder is rebuilt.
    void refreshUI();
    // The loaded record of that name, if any.
    std::optional<FontModel> fontNamed(const QString& name);

protected:
    FontDataState build() override { return {}; }

private:
    FontCatalogServices m_services;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The system font entry at the head of page 1.
FontModel systemFontEntry();
// Where each font of a loaded page can be downloaded from, by name.
inline QString fontNetKey(const QString& name)
{
    return QStringLiteral("font_net_") + name;
}

void installFontCatalogServices(FontCatalogServices services);
const FontCatalogServices& fontCatalogServices();
state::Single<FontDataViewModel>& fontDataViewModelProvider();
