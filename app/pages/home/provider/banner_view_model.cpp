/*
 * Keeps the banner state in step with three other holders. The first build subscribes to them, and
 * each change goes through reload to request, which returns the state to show at once and
 * publishes the service's answer later. A generation number ties an answer to its request.
 */
#include "pages/home/provider/banner_view_model.h"

#include "env/env.h"
#include "l10n/app_lang.h"
#include "manager/net/net_service_template.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"

int bannerPosition(bool quorventa)
{
    return quorventa ? 2 : 1;
}

// The three holders are taken from m_sources, so m_sources must stay declared before them.
BannerViewModel::BannerViewModel(HomeInfoSources sources, int position)
    : m_sources(std::move(sources))
    , m_position(position)
    , m_lang(m_sources.lang())
    , m_catalogue(m_sources.catalogue())
    , m_selection(m_sources.selection())
{
}

BannerState BannerViewModel::build()
{
    // The flag keeps a repeated build from subscribing again; the request below is still sent.
    if (!m_watching) {
        m_watching = true;
        m_langWatch = m_lang->watch([this](const LangType&) { reload(); });
        m_catalogueWatch = m_catalogue->watch([this](const PrinterInfoState&) { reload(); });
        m_selectionWatch = m_selection->watch([this](const PrinterInfoModel&) { reload(); });
        // Reading the catalogue starts its load, whose arrival asks again.
        m_catalogue->state();
    }
    return request();
}

void BannerViewModel::reload()
{
    if (disposed())
        return;
    setState(request());
}

BannerState BannerViewModel::request()
{
    // Counted up before the empty-name check, so clearing the selection also outdates an answer
    // still on its way.
    const quint64 generation = ++m_generation;
    const QString device = m_selection->getState().deviceName;
    if (device.isEmpty())
        return {BannerState::Phase::value, {}};
    std::weak_ptr<int> alive = m_alive;
    NetServiceTemplate::getBanner(m_sources.net(), device, m_position,
                                  [this, alive, generation](ModelResult<QList<Banner>> reply) {
                                      // The token is tested first because disposed() and
                                      // m_generation may be touched only while this object exists.
                                      // If the model changes twice quickly, generation 1 is
                                      // dropped and 2 is shown.
                                      if (!alive.lock() || disposed() || generation != m_generation)
                                          return;
                                      setState(reply ? BannerState{BannerState::Phase::value, *reply}
                                                     : BannerState{BannerState::Phase::error, {}});
                                  });
    return {BannerState::Phase::loading, {}};
}

state::Single<BannerViewModel>& getBannerProvider()
{
    static state::Single<BannerViewModel> provider(
        [] { return std::make_shared<BannerViewModel>(homeInfoSources(), bannerPosition(kIsQuorventa)); },
        state::Lifetime::AutoDispose);
    return provider;
}
