#pragma once
// The banners of the home page for the chosen printer model and the brand. Fetched when first
// watched and again whenever the language, the model catalogue or the chosen model changes;
// without a chosen model the list is empty and nothing is asked.
#include "pages/home/model/banner.h"
#include "pages/home/provider/home_info_sources.h"
#include "shared/state/family.h"

#include <QList>

#include <memory>

struct BannerState {
    enum class Phase { loading, value, error };
    Phase phase = Phase::loading;
    QList<Banner> banners;

    bool operator==(const BannerState&) const = default;
};

// The banner position under which the service keeps a brand's banners.
int bannerPosition(bool quorventa);

class BannerViewModel : public state::Holder<BannerState> {
public:
    BannerViewModel(HomeInfoSources sources, int position);

protected:
    BannerState build() override;

private:
    // Sends the request for the current model; the state to show until its answer.
    BannerState request();
    void reload();

    HomeInfoSources m_sources;
    int m_position;
    std::shared_ptr<AppLang> m_lang;
    std::shared_ptr<PrinterInfoViewModel> m_catalogue;
    std::shared_ptr<SelectPrinterViewModel> m_selection;
    bool m_watching = false;
    state::Subscription m_langWatch;
    state::Subscription m_catalogueWatch;
    state::Subscription m_selectionWatch;
    // Only the answer to the latest request counts.
    quint64 m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Released when no view shows it.
state::Single<BannerViewModel>& getBannerProvider();
