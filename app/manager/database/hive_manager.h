#pragma once
// The program's one door to the local database: opens the boxes at start-up under the data
// folder's Database folder and hands out one group of operations per kind of data.
#include "manager/database/box/hive_database.h"
#include "manager/database/hive_excel_ex.h"
#include "manager/database/hive_key_value_ex.h"
#include "manager/database/hive_last_open_ex.h"
#include "manager/database/hive_last_open_label_ex.h"
#include "manager/database/hive_material_ex.h"
#include "manager/database/hive_printer_info_model_ex.h"
#include "manager/database/hive_resource_ex.h"
#include "manager/database/hive_template_history_model_ex.h"
#include "manager/database/hive_template_model_ex.h"
#include "manager/database/hive_template_share_model_ex.h"
#include "manager/database/hive_user_model_ex.h"

#include <QString>
#include <QStringList>

#include <memory>

class TokenProtector;

class HiveManager {
public:
    HiveManager();
    ~HiveManager();
    HiveManager(const HiveManager&) = delete;
    HiveManager& operator=(const HiveManager&) = delete;

    // Opens the boxes one after the other and seeds the settings; the first box that cannot be
    // opened ends it with its error (a box with damaged or undecodable frames keeps a copy of its
    // file and opens with the frames that can be read).
    hive::Status initDB(const QString& dataFolder);
    bool isOpen() const { return m_keyValueBox != nullptr; }
    // True once the database files were deleted under the running program (the data folder
    // removed): every later write fails rather than going into the deleted files.
    bool storeGone() const { return m_templateBox && m_templateBox->filesGone(); }

    // The groups; valid once initDB has succeeded.
    HiveKeyValueEx keyValue() const { return HiveKeyValueEx(*m_keyValueBox); }
    HiveUserModelEx users() const { return HiveUserModelEx(*m_userModelBox); }
    HivePrinterInfoModelEx printers() const { return HivePrinterInfoModelEx(*m_printerBox); }
    HiveExcelEx excel() const { return HiveExcelEx(*m_excelModelBox); }
    HiveMaterialEx materials() const { return HiveMaterialEx(*m_materiaDataModelBox); }
    HiveResourceEx resources() const { return HiveResourceEx(*m_resourceModelBox); }
    HiveTemplateModelEx templates() const { return HiveTemplateModelEx(*m_templateBox); }
    HiveTemplateHistoryModelEx templateHistory() const { return HiveTemplateHistoryModelEx(*m_templateHistoryBox); }
    HiveTemplateShareModelEx templateShares() const { return HiveTemplateShareModelEx(*m_templateShareBox); }
    HiveLastOpenEx lastOpen() const { return HiveLastOpenEx(*m_lastOpenBox); }
    HiveLastOpenLabelEx lastOpenLabels() const { return HiveLastOpenLabelEx(*m_lastOpenLabelBox); }

    hive::HiveDatabase* database() const { return m_db.get(); }
    // The copies of data files whose records could not all be read, kept when initDB opened them.
    const QStringList& damagedFilesKept() const { return m_damagedFilesKept; }

    static inline const QString kTemplateSizeHistory = QStringLiteral("kTemplateSizeHistory");

private:
    hive::Status openBox();
    void initBaseData();

    std::unique_ptr<hive::HiveDatabase> m_db;
    hive::Box* m_keyValueBox = nullptr;
    hive::Box* m_userModelBox = nullptr;
    hive::Box* m_templateBox = nullptr;
    hive::Box* m_templateHistoryBox = nullptr;
    hive::Box* m_templateShareBox = nullptr;
    hive::Box* m_lastOpenBox = nullptr;
    hive::Box* m_lastOpenLabelBox = nullptr;
    hive::Box* m_printerBox = nullptr;
    hive::Box* m_excelModelBox = nullptr;
    hive::Box* m_materiaDataModelBox = nullptr;
    hive::Box* m_resourceModelBox = nullptr;
    QStringList m_damagedFilesKept;
};

// The process-wide manager, set up during start-up.
HiveManager& hiveDB();
