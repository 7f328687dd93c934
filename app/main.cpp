// Entry point of the app library, called once by the host with its view and messenger.
#include "common/host/host_messenger.h"
#include "common/log/console.h"
#include "common/log/llog.h"
#include "engine/abi_messenger.h"
#include "engine/engine_abi.h"
#include "manager/database/hive_manager.h"
#include "manager/screen/screen_manage.h"
#include "tool/file/file_tool.h"
#include "widget/app_fonts.h"
#include "widget/app_text_style.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

extern "C" __attribute__((visibility("default"))) int app_main(const EngineEntryArgs* args)
{
    auto* view = static_cast<QWidget*>(args->view);
    if (!view)
        return 1;
    setHostMessenger(std::make_unique<engine::AbiMessenger>(args->messenger));

    fileTool().configDirectory();
    // Nothing may read or write local data before every box is open; a box held by another
    // process leaves the program nothing safe to run on.
    if (const hive::Status db = hiveDB().initDB(fileTool().appDataSaveDirectoryPath()); !db) {
        llog().e(QStringLiteral("The local database cannot be opened: %1").arg(db.error().message));
        consoleLine(QStringLiteral("The local database cannot be opened: %1").arg(db.error().message));
        return 1;
    }
    screenIns().displaySize();
    registerAppFontSubstitutes();

    // The home shell replaces this page.
    auto* layout = new QVBoxLayout(view);
    auto* placeholder = new QLabel(QStringLiteral("Quorventa"), view);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setFont(appTextStyle({.fontSize = uiRatio(28)}).font());
    layout->addWidget(placeholder);
    return 0;
}
