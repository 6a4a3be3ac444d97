#include <core/host/ConsoleLine.h>

#include <core/host/Script.h>
#include <core/host/ShellServices.h>
#include <foundation/SaveFile.h>

#include <cstdio>

void consoleLine(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    // The host is not made for a line: programs and tests without one only print it.
    if (Script::exists())
        Script::instance()->output(text + "\n");
}

void reportFailedWrite(const std::string& path, int error, const std::string& what)
{
    std::string reason = path + " cannot be written";
    if (error != 0)
        reason += " (" + saveErrorText(error) + ")";
    reason += "; any file there is unchanged";
    consoleLine("error: " + reason);
    if (!what.empty())
        shellServices().showNotice(what + "\n" + reason);
}
