/*
 * Gives every caller one shared HostGlobals, built on first use.
 */
#include "host/globals.h"

namespace host {

HostGlobals& Globals()
{
    static HostGlobals globals;
    return globals;
}

} // namespace host
