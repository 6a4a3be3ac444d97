// Post-processor of tolua++ output: inserts in front of every
//     T* self = (T*)  tolua_tousertype(tolua_S,1,0);
// of a method, property getter or property setter a test that argument 1 is an object of T (or of a
// class derived from it). Without it a binding compiled in release mode dereferences whatever was
// passed as argument 1, so a call written with '.' in place of ':' would crash instead of raising a
// Lua error.
//
// Usage: kivora_tolua_selfcheck <generated file> <output file>

#include <fstream>
#include <iostream>
#include <regex>
#include <string>

namespace {

const char* helper = R"helper(
#include <lauxlib.h>

/* Inserted by the build: argument 1 of a method must be an object of its class. */
static void kivora_tolua_check_self(lua_State* L, const char* type, const char* what)
{
    tolua_Error err;
    if (lua_isnoneornil(L, 1) || !tolua_isusertype(L, 1, type, 0, &err))
        luaL_error(L, "invalid 'self' in %s (call it with ':')", what);
}
)helper";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kivora_tolua_selfcheck <generated file> <output file>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::regex comment(R"(^/\* (method|get function|set function): (\S+) of class\s+(\S+) \*/)");
    const std::regex selfLine(
        R"(^(\s*)((const )?[A-Za-z_][A-Za-z_0-9:<>, ]*)\* self = \(\2\*\)\s*tolua_tousertype\(tolua_S,1,0\);\s*$)");

    std::string out;
    std::string what = "function";
    bool helperWritten = false;
    int checks = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, comment)) {
            what = m[1] == "method" ? "function '" + m[2].str() + "'"
                                    : "accessing variable '" + m[2].str() + "'";
        } else if (std::regex_match(line, m, selfLine)) {
            out += m[1].str() + "kivora_tolua_check_self(tolua_S, \"" + m[2].str() + "\", \"" + what
                + "\");\n";
            ++checks;
        }
        out += line;
        out += '\n';
        // The helper goes right after tolua++'s own include.
        if (!helperWritten && line.find("#include \"tolua++.h\"") != std::string::npos) {
            out += helper;
            helperWritten = true;
        }
    }
    if (!helperWritten) {
        std::cerr << argv[1] << ": no tolua++ include found\n";
        return 1;
    }
    std::ofstream outFile(argv[2]);
    outFile << out;
    if (!outFile) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << argv[2] << ": " << checks << " self checks\n";
    return 0;
}
