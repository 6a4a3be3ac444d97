/*
 * Holds the installed shell in a function-local static; shellServices answers a shared do-nothing
 * instance while none is installed.
 */
#include <core/host/ShellServices.h>

namespace {

ShellServices*& installed()
{
    static ShellServices* shell = nullptr;
    return shell;
}

} // namespace

ShellServices& shellServices()
{
    static ShellServices none;
    return installed() ? *installed() : none;
}

void installShellServices(ShellServices* shell)
{
    installed() = shell;
}
