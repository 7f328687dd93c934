/*
 * Creates one adapter per record kind and hands them to the registry, so that values of these
 * kinds can be stored and read. The protector goes to the user adapter alone, which applies it to
 * the access token.
 */
#include "manager/database/adapter/register_adapters.h"

#include "manager/database/adapter/cloud_excel_item_adapter.h"
#include "manager/database/adapter/last_open_model_adapter.h"
#include "manager/database/adapter/materia_data_model_adapter.h"
#include "manager/database/adapter/printer_info_model_adapter.h"
#include "manager/database/adapter/printing_height_list_adapter.h"
#include "manager/database/adapter/resource_item_adapter.h"
#include "manager/database/adapter/template_model_adapter.h"
#include "manager/database/adapter/user_model_adapter.h"

hive::Status registerAdapters(hive::TypeRegistry& registry, std::shared_ptr<const TokenProtector> protector)
{
    // PrinterInfoModel depends on PrintingHeightListAdapter as well, since its height table is a
    // list of such records.
    const std::shared_ptr<const hive::RecordAdapterBase> adapters[] = {
        std::make_shared<CloudExcelItemAdapter>(),
        std::make_shared<LastOpenModelAdapter>(),
        std::make_shared<MateriaDataModelAdapter>(),
        std::make_shared<PrinterInfoModelAdapter>(),
        std::make_shared<PrintingHeightListAdapter>(),
        std::make_shared<ResourceItemAdapter>(),
        std::make_shared<TemplateModelAdapter>(),
        std::make_shared<UserModelAdapter>(std::move(protector)),
    };
    for (const auto& adapter : adapters) {
        // The first refusal ends the loop and its status is returned; adapters registered before
        // it are not taken out again here.
        if (hive::Status s = registry.registerAdapter(adapter); !s)
            return s;
    }
    return hive::Done{};
}
