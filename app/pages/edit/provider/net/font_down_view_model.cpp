/*
 * Brings a font to the text engine, from its stored file or by downloading it. The state is the
 * list of names being downloaded; the path of a finished file goes to the key-value store, and
 * m_registered remembers what was registered in this run. downFont tries the stored file first,
 * then looks for an address in the given record, the loaded font list and the service, in that
 * order. startDownload adds the name to the state and its reply takes it out again.
 */
#include "pages/edit/provider/net/font_down_view_model.h"

#include "common/log/llog.h"
#include "pages/edit/provider/net/font_data_view_model.h"
#include "pages/edit/provider/net/font_registration.h"

#include <QFileInfo>

FontDownViewModel::FontDownViewModel(FontCatalogServices services)
    : m_services(std::move(services))
{
    onDispose([alive = m_alive] { *alive = false; });
}

bool FontDownViewModel::hasDownFont(const QString& name) const
{
    // Without a store no font counts as downloaded.
    return m_services.store && m_services.store->hasValue(storeKey(name));
}

bool FontDownViewModel::isDownLoading(const QString& name)
{
    return state().contains(name);
}

bool FontDownViewModel::hasFontFile(const QString& name) const
{
    if (!hasDownFont(name))
        return false;
    const auto path = m_services.store->getValue(storeKey(name));
    return path && QFileInfo(path->toString()).isFile();
}

bool FontDownViewModel::registerFont(const QString& name, const QString& path)
{
    if (m_services.registerFont)
        return m_services.registerFont(name, path);
    return registerFontFile(name, path);
}

void FontDownViewModel::downFont(const FontModel& font)
{
    const QString name = font.name;
    if (name.isEmpty()) {
        llog().d(QStringLiteral(" 无字体名字"));
        return;
    }
    // A stored key whose file has gone (cleaned up, restored from a backup) is fetched again.
    if (hasFontFile(name)) {
        llog().d(name + QStringLiteral(" 已经下载过了"));
        // A name is recorded only after its registration succeeded, so a failed one is tried again
        // on the next call.
        if (!m_registered.contains(name)) {
            const auto path = m_services.store->getValue(storeKey(name));
            if (path && registerFont(name, path->toString()))
                m_registered.insert(name);
        }
        return;
    }
    if (isDownLoading(name)) {
        llog().d(name + QStringLiteral("  下载中"));
        return;
    }
    if (!font.attachmentUrl.isEmpty()) {
        startDownload(name, font.attachmentUrl);
        return;
    }
    // The given record may carry just a name; a loaded page can supply the address without a
    // request to the service.
    if (const auto loaded = fontDataViewModelProvider().read()->fontNamed(name); loaded && !loaded->attachmentUrl.isEmpty()) {
        startDownload(name, loaded->attachmentUrl);
        return;
    }
    if (!m_services.service) {
        llog().e(QStringLiteral("no download address for the font ") + name);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_services.service->fontByName(name, [this, name, alive](std::optional<FontModel> record) {
        if (alive.expired() || !*alive.lock())
            return;
        if (!record || record->attachmentUrl.isEmpty()) {
            llog().e(QStringLiteral("no download address for the font ") + name);
            return;
        }
        startDownload(name, record->attachmentUrl);
    });
}

void FontDownViewModel::startDownload(const QString& name, const QString& address)
{
    // While fontByName is under way the name is not in the state yet, so two calls for one font
    // can both arrive here. The second is dropped as long as the first download runs.
    if (!m_services.downloader || isDownLoading(name))
        return;
    update([&](QStringList names) {
        names << name;
        return names;
    });
    std::weak_ptr<bool> alive = m_alive;
    m_services.downloader->download(address, name, [this, name, alive](std::optional<QString> path) {
        if (alive.expired() || !*alive.lock())
            return;
        if (path) {
            if (m_services.store)
                m_services.store->addKeyValue(storeKey(name), *path);
            // The path is stored and the font registered before the refresh, so views rebuilt by
            // it can already draw with the font. The name is still in the state at that moment.
            if (registerFont(name, *path))
                m_registered.insert(name);
            fontDataViewModelProvider().read()->refreshUI();
        }
        // This runs after a failure too; otherwise isDownLoading would stay true and block another
        // attempt.
        update([&](QStringList names) {
            names.removeAll(name);
            return names;
        });
    });
}

state::Single<FontDownViewModel>& fontDownViewModelProvider()
{
    static state::Single<FontDownViewModel> provider(
        [] { return std::make_shared<FontDownViewModel>(fontCatalogServices()); }, state::Lifetime::KeepAlive);
    return provider;
}
