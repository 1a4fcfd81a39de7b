/*
 * Holds the library's single EditorGlobals, created at first use and kept while loaded.
 */
#include "plugin/EditorGlobals.h"

namespace QIR_MODEL_NS {

EditorGlobals& Globals()
{
    static EditorGlobals globals;
    return globals;
}

} // namespace QIR_MODEL_NS
