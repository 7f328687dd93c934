/*
 * Keeps the recent list in the local database and publishes its newest part as state. Adding and
 * deleting both write to the store first and then reload, so watchers see a list read back from
 * the store, not one patched in memory. Reopening picks one of the opener's four ways from the
 * entry's ids and device.
 */
#include "pages/last_open/provider/last_open_view_model.h"

#include "common/clock/clock.h"

#include <algorithm>

QList<LastOpenModel> LastOpenViewModel::build()
{
    QList<LastOpenModel> entries = m_db.lastOpen().getAllLastOpenModel();
    // Newest first; the stable sort leaves entries with equal times in the order the store gave
    // them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LastOpenModel& a, const LastOpenModel& b) { return a.openTimeMillis > b.openTimeMillis; });
    // The cut affects the published list and not the store: of 23 stored entries the 3 oldest are
    // left out here but not deleted.
    if (entries.size() > kMaxEntries)
        entries.erase(entries.begin() + kMaxEntries, entries.end());
    return entries;
}

void LastOpenViewModel::reloadData() { setState(build()); }

QString LastOpenViewModel::keyOf(const TemplateModel& model)
{
    if (model.id != 0)
        return QString::number(model.id);
    if (!model.localShareID.isEmpty())
        return model.localShareID;
    return model.localDirectoryName;
}

QString LastOpenViewModel::deleteKeyOf(const LastOpenModel& entry)
{
    // The hiveID comes first because it is the key addTemplate recorded the entry under.
    if (!entry.hiveID.isEmpty())
        return entry.hiveID;
    if (entry.id != 0)
        return QString::number(entry.id);
    if (!entry.localUUID.isEmpty())
        return entry.localUUID;
    return entry.localDirectoryName;
}

void LastOpenViewModel::addTemplate(const TemplateModel& model)
{
    const QString key = keyOf(model);
    // An unsaved label has nothing to be reopened by.
    if (key.isEmpty())
        return;
    const qint64 now = appClock().nowMs();
    HiveLastOpenEx store = m_db.lastOpen();
    if (const std::optional<LastOpenModel> existing = store.getLastOpenModel(key)) {
        // Starting from the stored entry keeps its ids, folder name, device and storage type; the
        // fields set below are refreshed from the label.
        LastOpenModel entry = *existing;
        entry.name = model.name;
        entry.width = model.width;
        entry.height = model.height;
        entry.preview = model.preview;
        entry.openTimeMillis = now;
        // A history label brings its own count, which replaces the stored one, while for other
        // labels the count is added. With 5 stored and 3 coming in, the first gives 3 and the
        // second 8.
        entry.printNum = model.localHistoryPrintDevice ? model.localHistoryPrintNum
                                                       : entry.printNum + model.localHistoryPrintNum;
        store.addLastOpenModel(entry);
    } else {
        LastOpenModel entry(model.name, model.width, model.height, model.preview, key);
        entry.id = model.id;
        entry.userId = model.userId;
        entry.localHistoryPrintDevice = model.localHistoryPrintDevice;
        entry.localUUID = model.localUUID;
        entry.localDirectoryName = model.localDirectoryName;
        entry.localStorageType = model.localStorageType;
        entry.printNum = model.localHistoryPrintNum;
        entry.localHistoryPrintNum = model.localHistoryPrintNum;
        entry.openTimeMillis = now;
        store.addLastOpenModel(entry);
    }
    reloadData();
}

void LastOpenViewModel::deleteLastOpenModel(const LastOpenModel& entry)
{
    m_db.lastOpen().deletLastModel(deleteKeyOf(entry));
    reloadData();
}

void LastOpenViewModel::openLastTemplate(const LastOpenModel& entry, LastOpenTemplateOpener& opener,
                                         LastOpenTemplateOpener::Done done)
{
    // The order matters: the second test does not look at userId, so it would also catch a user's
    // own cloud labels if it came first. The local ways call done before returning.
    if (entry.userId > 0 && entry.id > 0)
        opener.openCloudTemplateWithID(entry.id, std::move(done));
    else if (entry.id > 0)
        opener.openNetTemplateWithID(entry.id, std::move(done));
    else if (entry.localHistoryPrintDevice)
        done(opener.openLocalHistoryTemplateWithID(entry.localDirectoryName));
    else
        done(opener.openLocalTemplateWithID(entry.localDirectoryName));
}

state::Single<LastOpenViewModel>& lastOpenViewModelProvider()
{
    static state::Single<LastOpenViewModel> provider([] { return std::make_shared<LastOpenViewModel>(hiveDB()); },
                                                      state::Lifetime::AutoDispose);
    return provider;
}
