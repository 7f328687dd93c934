#pragma once
// The recently opened labels: records a label when it is opened into a new tab or printed,
// counts the labels printed through each entry, and lists the newest 20 entries.
#include "manager/database/hive_manager.h"
#include "pages/last_open/model/last_open_model.h"
#include "pages/last_open/provider/last_open_template_opener.h"
#include "shared/state/family.h"

#include <QList>

class LastOpenViewModel : public state::Holder<QList<LastOpenModel>> {
public:
    static constexpr int kMaxEntries = 20;

    explicit LastOpenViewModel(HiveManager& db)
        : m_db(db)
    {
    }

    void reloadData();
    // Records the label, then reloads. A label without any key (never saved) is not recorded.
    void addTemplate(const TemplateModel& model);
    void deleteLastOpenModel(const LastOpenModel& entry);
    // Opens the entry's label the way its kind asks for; `done` hears whether it opened.
    void openLastTemplate(const LastOpenModel& entry, LastOpenTemplateOpener& opener, LastOpenTemplateOpener::Done done);

    // The id in decimal, else the share code, else the folder name (may be empty).
    static QString keyOf(const TemplateModel& model);
    // The hiveID, else the id in decimal, else the localUUID, else the folder name.
    static QString deleteKeyOf(const LastOpenModel& entry);

protected:
    QList<LastOpenModel> build() override;

private:
    HiveManager& m_db;
};

// The page-level handle, released when nobody watches it.
state::Single<LastOpenViewModel>& lastOpenViewModelProvider();
