// The plug-in library's only exported symbol.

#include "plugin/PluginObject.h"

#include <cstring>

// A null name, any other class name, or an exception during construction gives null, so nothing
// thrown crosses the C boundary.
extern "C" __attribute__((visibility("default"))) clsPluginInterface* QirCreateObject_v1(const char* className)
{
    try {
        if (className && std::strcmp(className, QIR_PLUGIN_CLASS) == 0) return new editor::PluginObject;
    } catch (...) {
    }
    return nullptr;
}
