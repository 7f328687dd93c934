/*
 * Asks the engine for a registrar under each listed plugin name.
 */
#include "runner/plugin_registrant.h"

namespace runner {

void RegisterNativePlugins(Engine& engine)
{
    for (const char* name : kNativePlugins)
        engine.registrarForPlugin(name);
}

} // namespace runner
