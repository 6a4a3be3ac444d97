#include <core/host/ConsoleLine.h>

#include <core/host/Script.h>

#include <cstdio>

void consoleLine(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    // The host is not made for a line: programs and tests without one only print it.
    if (Script::exists())
        Script::instance()->output(text + "\n");
}
