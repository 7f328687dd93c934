// Entry point of the app library, called once by the host with its view and messenger.
#include "common/host/host_messenger.h"
#include "common/tool/freed_memory.h"
#include "engine/abi_messenger.h"
#include "engine/engine_abi.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "startup/start_up.h"

#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int app_main(const EngineEntryArgs* args)
{
    auto* view = static_cast<QWidget*>(args->view);
    if (!view)
        return 1;
    setHostMessenger(std::make_unique<engine::AbiMessenger>(args->messenger));
    keepFreedMemoryForReuse();
    // Element views find the view model of their kind through the registry.
    RibbonViewModels::registerAll();

    QStringList arguments;
    for (int i = 0; i < args->argc; ++i)
        arguments.append(QString::fromUtf8(args->argv[i]));

    switch (startApplication(view, arguments, QString::fromUtf8(args->dataDir ? args->dataDir : ""))) {
    case StartUp::started:
        return 0;
    case StartUp::failed:
        return 1;
    case StartUp::handedOver:
        // The running instance has the arguments; this process ends here, before any window.
        std::fflush(nullptr);
        std::exit(0);
    }
    return 1;
}
