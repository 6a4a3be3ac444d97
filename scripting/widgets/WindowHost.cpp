/*
 * Keeps one installed host pointer; while it is null, windowHost answers with a static do-nothing
 * host.
 */
#include <scripting/widgets/WindowHost.h>

namespace {

WindowHost*& installed()
{
    static WindowHost* host = nullptr;
    return host;
}

} // namespace

WindowHost& windowHost()
{
    static WindowHost none;
    return installed() ? *installed() : none;
}

void installWindowHost(WindowHost* host)
{
    installed() = host;
}
