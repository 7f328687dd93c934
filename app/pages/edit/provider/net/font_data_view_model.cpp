/*
 * Loads the online font list page by page into a state that views can watch. loadNextPage marks
 * the state as loading and asks the font service; the reply appends the rows and decides whether
 * another page follows. The services sit in a function-local static, and a view model copies them
 * when it is built, so installFontCatalogServices has to run before the provider builds one.
 */
#include "pages/edit/provider/net/font_data_view_model.h"

namespace {
FontCatalogServices& services()
{
    static FontCatalogServices s;
    return s;
}
} // namespace

void installFontCatalogServices(FontCatalogServices s)
{
    services() = std::move(s);
}

const FontCatalogServices& fontCatalogServices()
{
    return services();
}

FontModel systemFontEntry()
{
    FontModel entry;
    entry.id = 0;
    entry.name = QStringLiteral("editor_systemFont");
    return entry;
}

FontDataViewModel::FontDataViewModel(FontCatalogServices services)
    : m_services(std::move(services))
{
    onDispose([alive = m_alive] { *alive = false; });
}

void FontDataViewModel::loadNextPage()
{
    const FontDataState s = state();
    if (s.loading || s.lastPage || !m_services.service)
        return;
    // Loading is set before the request goes out, so a second call made meanwhile returns at the
    // guard above.
    update([](FontDataState st) {
        st.loading = true;
        st.error = false;
        return st;
    });
    const int page = s.nextPage;
    std::weak_ptr<bool> alive = m_alive;
    m_services.service->fontPage(page, kPageSize, [this, page, alive](std::optional<QList<FontModel>> rows) {
        // The reply can come after disposal, so the flag is tested before anything reaches through
        // this.
        if (alive.expired() || !*alive.lock())
            return;
        update([&](FontDataState st) {
            st.loading = false;
            if (!rows) {
                // A failure leaves nextPage as it was, so the next call asks for the same page
                // again.
                st.error = true;
                return st;
            }
            QList<FontModel> shown = *rows;
            if (page == 1)
                shown.prepend(systemFontEntry());
            if (m_services.store) {
                for (const FontModel& f : shown)
                    m_services.store->addKeyValue(fontNetKey(f.name), f.attachmentUrl);
            }
            st.fonts.append(shown);
            // The system entry counts: 39 fonts on page 1 still ask for page 2.
            st.lastPage = shown.size() < kPageSize;
            st.nextPage = page + 1;
            return st;
        });
    });
}

void FontDataViewModel::refreshUI()
{
    update([](FontDataState st) {
        ++st.revision;
        return st;
    });
}

std::optional<FontModel> FontDataViewModel::fontNamed(const QString& name)
{
    // Searches the pages loaded so far; when a name occurs twice, the first entry wins.
    for (const FontModel& f : state().fonts) {
        if (f.name == name)
            return f;
    }
    return std::nullopt;
}

state::Single<FontDataViewModel>& fontDataViewModelProvider()
{
    static state::Single<FontDataViewModel> provider(
        [] { return std::make_shared<FontDataViewModel>(fontCatalogServices()); }, state::Lifetime::KeepAlive);
    return provider;
}
