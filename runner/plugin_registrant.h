#pragma once
// Registration of the host's platform services with the engine, each under its own name.
#include "runner/engine_view_controller.h"

#include <array>

namespace runner {

inline constexpr std::array<const char*, 9> kNativePlugins = {
    "WindowSizePlugin",        // window size and its limits
    "ImageCompressPlugin",     // image compression
    "EngineContextPlugin",     // engine context for the native extensions
    "PrintingPlugin",          // printer list and PDF jobs
    "ScreenRetrieverPlugin",   // display sizes
    "NativeExtensionsPlugin",  // context menus, clipboard, drag and drop
    "UrlLauncherPlugin",       // opening addresses
    "WindowManagerPlugin",     // window frame and screen list
    "SingleInstancePlugin",    // single-instance guard
};

void RegisterNativePlugins(Engine& engine);

} // namespace runner
