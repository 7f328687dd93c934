/*
 * Brings up the local database: initDB creates it, registers the record adapters, opens the boxes
 * and then seeds the settings. The order matters, because records are decoded through their
 * adapters and seeding writes to keyValueBox. The opened boxes are kept as plain pointers, which
 * the group accessors dereference without a check.
 */
#include "manager/database/hive_manager.h"

#include "common/log/llog.h"
#include "manager/database/adapter/register_adapters.h"
#include "manager/database/token_protector.h"

#include <utility>

HiveManager::HiveManager() = default;
HiveManager::~HiveManager() = default;

HiveManager& hiveDB()
{
    static HiveManager manager;
    return manager;
}

hive::Status HiveManager::initDB(const QString& dataFolder)
{
    // m_db is set before the steps that can fail, so a further call is refused even when the first
    // one ended with an error.
    if (m_db)
        return hive::hiveError(hive::HiveError::Kind::Usage, QStringLiteral("The database is set up already."));
    m_db = std::make_unique<hive::HiveDatabase>(dataFolder + QStringLiteral("/Database"));
    auto protector = std::make_shared<const TokenProtector>(dataFolder + QStringLiteral("/token.key"));
    if (hive::Status s = registerAdapters(m_db->registry(), std::move(protector)); !s)
        return s;
    if (hive::Status s = openBox(); !s)
        return s;
    initBaseData();
    return hive::Done{};
}

hive::Status HiveManager::openBox()
{
    llog().d(QStringLiteral("======= HiveManager openBox =============="));
    // Pairs each box name with the member that receives its pointer; a new box needs both a member
    // and a line here.
    const std::pair<const char*, hive::Box**> boxes[] = {
        {"keyValueBox", &m_keyValueBox},
        {"userModelBox", &m_userModelBox},
        {"templateBox", &m_templateBox},
        {"templateHistoryBox", &m_templateHistoryBox},
        {"templateShareBox", &m_templateShareBox},
        {"lastOpenBox", &m_lastOpenBox},
        {"lastOpenLabelBox", &m_lastOpenLabelBox},
        {"PrinterBox", &m_printerBox},
        {"excelModelBox", &m_excelModelBox},
        {"materiaDataModelBox", &m_materiaDataModelBox},
        {"resourceModelBox", &m_resourceModelBox},
    };
    for (const auto& [name, field] : boxes) {
        hive::Result<hive::Box*> box = m_db->openBox(QLatin1String(name), hive::DamagePolicy::SetAside);
        if (!box) {
            llog().e(QStringLiteral("Box %1 cannot be opened: %2").arg(QLatin1String(name), box.error().message));
            return box.error();
        }
        *field = box.value();
        // An empty name means that no copy was set aside for this box.
        if (!box.value()->damagedFileKeptAs().isEmpty())
            m_damagedFilesKept << box.value()->damagedFileKeptAs();
    }
    return hive::Done{};
}

void HiveManager::initBaseData()
{
    // Seeds only a missing key, so a history from an earlier run is kept; a stored null also
    // counts as present.
    if (!keyValue().hasValue(kTemplateSizeHistory))
        keyValue().addKeyValue(kTemplateSizeHistory, hive::HiveValue(QStringList()));
}
