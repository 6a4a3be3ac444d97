// Post-processor of tolua++ output: routes every object and integer argument of the generated
// binding through the checks of ToluaGuard.h, so that no Lua value can make the binding read
// memory that is not an object of the expected class.
//
// - Argument 1 of a method, property getter or setter: "T* self = (T*) tolua_tousertype(...)"
//   becomes toluaguard::toSelf, which raises "invalid 'self' in function 'name'" for anything but
//   a live object of T (a call written with '.' in place of ':', a deleted object).
// - Every other object argument becomes toluaguard::toObject: nil or an object of the parameter's
//   class; required when the binding dereferences it (a reference or value parameter). These
//   lines are moved in front of the other argument lines, so that an error leaves no C++ object
//   half made (Lua's errors unwind with longjmp).
// - Integer conversions of numbers saturate (toluaguard::toInteger) instead of overflowing.
// - A class with a static method instance() is a singleton: its delete raises an error, its
//   new_local gives an object Lua does not own, its collector never frees. A class bound without
//   a destructor gets a collector that does nothing (tolua++ would free() the object).
// - delete invalidates every box of the object before destroying it (no second free by the
//   collector, later calls raise errors); collectors check their object's class.
// - The modified reference parameters a function hands back come after its own result, first the
//   strings, then the numbers, each in parameter order (tolua++ pushes them in parameter order).
// - Every class is marked with toluaguard::markClass after tolua_cclass, and the open function
//   opens the guard right after tolua_open.
// - A function that reads a text argument first calls toluaguard::checkTexts, which refuses a text
//   argument longer than toluaguard::maxTextBytes with a Lua error before any argument is read
//   (after the self check): what a container keeps (a title, a name, a command) cannot grow the
//   program without bound. Chunks and lists are not bounded: the functions of the script host
//   (class Script), StateManager's set, and the list functions show, hide, select and deselect,
//   which keep no text.
// Any tolua_tousertype left in a form this program does not know fails the build.
//
// Usage: kivora_tolua_postprocess <generated file> <output file>

#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

enum class Kind { None, Method, Property, Collector };

struct Function {
    Kind kind = Kind::None;
    std::string name; // method or property name (C++ name)
    std::string cls; // the class of a method or property
};

const std::string typePattern = R"((?:const )?[A-Za-z_][A-Za-z_0-9:<>, ]*)";
const std::string intTypes
    = R"((?:const )?(?:unsigned |signed )?(?:char|short|int|long long|long int|long|unsigned int|unsigned long|unsigned|size_t|u?int(?:8|16|32|64)_t))";

// Whether a line of the function starting at `from` (up to its end) matches `pattern`.
bool functionHas(const std::vector<std::string>& lines, size_t from, const std::regex& pattern)
{
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].rfind("#endif //#ifndef TOLUA_DISABLE", 0) == 0 || lines[i].rfind("/* method:", 0) == 0)
            break;
        if (std::regex_search(lines[i], pattern))
            return true;
    }
    return false;
}

// Whether the lines of the function starting at `from` dereference the variable `name`.
bool dereferenced(const std::vector<std::string>& lines, size_t from, const std::string& name)
{
    return functionHas(lines, from, std::regex("[(,]\\*" + name + "[,)]"));
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Whether the text arguments of a function are left unbounded (see the file comment).
bool takesChunksOrLists(const std::string& cls, const std::string& name)
{
    static const std::set<std::string> lists { "show", "hide", "select", "deselect" };
    return cls == "Script" || (cls == "vln::StateManager" && name == "set") || lists.count(name) > 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kivora_tolua_postprocess <generated file> <output file>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    // Pass 1: the singleton classes.
    const std::regex instanceComment(R"(^/\* method: instance of class\s+(\S+) \*/)");
    std::set<std::string> singletons;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_search(line, m, instanceComment))
            singletons.insert(m[1]);
    }

    const std::regex comment(R"(^/\* (method|get function|set function): (\S+)(?: of class\s+(\S+))? \*/)");
    const std::regex collectorStart(R"(^static int tolua_collect_\S+ \(lua_State\* tolua_S\))");
    const std::regex selfLine(
        "^(\\s*)(" + typePattern + ")\\* self = \\(\\2\\*\\)\\s*tolua_tousertype\\(tolua_S,1,0\\);\\s*$");
    const std::regex objectDecl("^(\\s*)(" + typePattern
        + ")\\* (\\w+) = \\(\\(\\2\\*\\)\\s*tolua_tousertype\\(tolua_S,(\\d+),([^()]*)\\)\\);\\s*$");
    const std::regex objectInline(
        "(\\*?)\\(\\((" + typePattern + ")\\*\\)\\s*tolua_tousertype\\(tolua_S,(\\d+),([^()]*)\\)\\)");
    const std::regex argumentDecl(R"(^\s+\S.* = \(\(.*\)\s*tolua_to\w+\(tolua_S,\d+,.*\)\);\s*$)");
    const std::regex integerConversion("\\((" + intTypes + ")\\)\\s*tolua_tonumber\\(([^()]*)\\)");
    const std::regex cclass(R"re(^(\s*)tolua_cclass\(tolua_S,"([^"]*)","([^"]*)","([^"]*)",(\w+)\);\s*$)re");
    const std::regex deleteLine(R"(^(\s*)Mtolua_delete\(self\);\s*$)");
    const std::regex registerGc(R"(^\s*tolua_register_gc\(tolua_S,lua_gettop\(tolua_S\)\);\s*$)");
    const std::regex openLine(R"(^(\s*)tolua_open\(tolua_S\);\s*$)");
    const std::regex textRead(R"(tolua_to(cpp)?string\(tolua_S,)");
    const std::regex pushBack(
        R"(^\s+tolua_push(cppstring|string|number|boolean)\(tolua_S,\([^)]*\)(\w+)\);\s*$)");

    std::vector<std::string> out;
    std::vector<std::string> pushedStrings; // a run of parameters handed back: strings
    std::vector<std::string> pushedOthers; // and the others
    auto flushPushes = [&] {
        out.insert(out.end(), pushedStrings.begin(), pushedStrings.end());
        out.insert(out.end(), pushedOthers.begin(), pushedOthers.end());
        pushedStrings.clear();
        pushedOthers.clear();
    };
    Function fn;
    std::string collectorType;
    bool includeWritten = false;
    bool opened = false;
    bool textsChecked = true; // the function's text arguments are checked (or need no check)
    int selfChecks = 0;
    int objectChecks = 0;
    int errors = 0;

    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        std::smatch m;
        if (std::regex_match(line, m, pushBack) && m[2] != "tolua_ret") {
            (m[1] == "cppstring" || m[1] == "string" ? pushedStrings : pushedOthers).push_back(line);
            continue;
        }
        flushPushes();
        if (std::regex_search(line, m, comment)) {
            fn.kind = m[1] == "method" ? Kind::Method : Kind::Property;
            fn.name = m[2];
            fn.cls = m[3];
            textsChecked = takesChunksOrLists(fn.cls, fn.name) || !functionHas(lines, i + 1, textRead);
            out.push_back(line);
            continue;
        }
        if (std::regex_search(line, collectorStart)) {
            fn = Function { Kind::Collector, "", "" };
            collectorType.clear();
            out.push_back(line);
            continue;
        }
        const std::string what = fn.kind == Kind::Property ? "accessing variable '" + fn.name + "'"
                                                           : "function '" + fn.name + "'";
        const std::string message = fn.kind == Kind::Property ? "invalid type in variable assignment."
                                                              : "error in function '" + fn.name + "'.";

        if (std::regex_match(line, m, selfLine)) {
            const std::string type = m[2];
            if (fn.kind == Kind::Collector) {
                collectorType = type;
                out.push_back(m[1].str() + type + "* self = (" + type + "*) toluaguard::toCollected(tolua_S, "
                    + quoted(type) + ");");
            } else {
                out.push_back(m[1].str() + type + "* self = (" + type + "*) toluaguard::toSelf(tolua_S, "
                    + quoted(type) + ", " + quoted(what) + ");");
                ++selfChecks;
                if (!textsChecked) {
                    out.push_back(m[1].str() + "toluaguard::checkTexts(tolua_S, " + quoted(what) + ");");
                    textsChecked = true;
                }
            }
            continue;
        }
        if (!textsChecked && fn.kind != Kind::Collector && std::regex_match(line, argumentDecl)
            && std::regex_search(line, textRead)) {
            const std::string indent = line.substr(0, line.find_first_not_of(' '));
            out.push_back(indent + "toluaguard::checkTexts(tolua_S, " + quoted(what) + ");");
            textsChecked = true;
        }
        if (std::regex_match(line, m, objectDecl)) {
            const std::string type = m[2];
            const std::string name = m[3];
            const std::string narg = m[4];
            const std::string fallback = m[5];
            const bool required = dereferenced(lines, i + 1, name);
            std::string read = "toluaguard::toObject(tolua_S, " + narg + ", " + quoted(type) + ", "
                + (required ? "true" : "false") + ", " + quoted(message) + ")";
            if (fallback != "0")
                read = "(lua_gettop(tolua_S) < " + narg + " ? (void*)(" + fallback + ") : " + read + ")";
            const std::string rewritten
                = m[1].str() + type + "* " + name + " = ((" + type + "*) " + read + ");";
            // In front of the argument lines already written, so that none of them is made
            // before a failing check unwinds the function.
            size_t at = out.size();
            while (at > 0 && std::regex_match(out[at - 1], argumentDecl))
                --at;
            out.insert(out.begin() + static_cast<long>(at), rewritten);
            ++objectChecks;
            continue;
        }
        // Object arguments read inside an expression (property setters).
        std::string rewritten;
        auto begin = line.cbegin();
        for (std::sregex_iterator it(line.begin(), line.end(), objectInline), end; it != end; ++it) {
            const std::smatch& o = *it;
            const bool required = o[1].length() > 0;
            rewritten.append(begin, o[0].first);
            rewritten += o[1].str() + "((" + o[2].str() + "*) toluaguard::toObject(tolua_S, " + o[3].str()
                + ", " + quoted(o[2]) + ", " + (required ? "true" : "false") + ", " + quoted(message) + "))";
            begin = o[0].second;
            ++objectChecks;
        }
        rewritten.append(begin, line.cend());
        line = rewritten;

        if (line.find("tolua_tousertype") != std::string::npos) {
            std::cerr << argv[1] << ":" << i + 1 << ": unchecked object argument: " << line << "\n";
            ++errors;
        }

        line = std::regex_replace(
            line, integerConversion, "($1) toluaguard::toInteger<$1>(tolua_tonumber($2))");
        // toInteger<const int> would be a const return type: the template argument drops const.
        line = std::regex_replace(
            line, std::regex(R"(toluaguard::toInteger<const )"), "toluaguard::toInteger<");

        if (std::regex_match(line, m, deleteLine)) {
            if (fn.kind == Kind::Collector) {
                out.push_back(singletons.count(collectorType) ? m[1].str() + "(void)self;" : line);
            } else if (fn.kind == Kind::Method && fn.name == "delete") {
                if (singletons.count(fn.cls)) {
                    out.push_back(m[1].str() + "toluaguard::refuseDelete(tolua_S, " + quoted(fn.cls) + ");");
                } else {
                    out.push_back(m[1].str() + "toluaguard::invalidate(tolua_S, self);");
                    out.push_back(line);
                }
            } else {
                out.push_back(line);
            }
            continue;
        }
        if (fn.kind == Kind::Method && fn.name == "new_local" && singletons.count(fn.cls)
            && std::regex_match(line, registerGc))
            continue; // Lua does not own a singleton
        if (std::regex_match(line, m, cclass)) {
            const std::string type = m[3];
            const bool singleton = singletons.count(type) > 0;
            const std::string collector = singleton || m[5] == "NULL" ? "toluaguard::noCollect" : m[5].str();
            out.push_back(m[1].str() + "tolua_cclass(tolua_S," + quoted(m[2]) + "," + quoted(type) + ","
                + quoted(m[4]) + "," + collector + ");");
            out.push_back(m[1].str() + "toluaguard::markClass(tolua_S," + quoted(type) + ","
                + (singleton ? "toluaguard::SINGLETON" : "0") + ");");
            continue;
        }
        out.push_back(line);
        if (std::regex_match(line, m, openLine)) {
            out.push_back(m[1].str() + "toluaguard::open(tolua_S);");
            opened = true;
        }
        if (!includeWritten && line.find("#include \"tolua++.h\"") != std::string::npos) {
            out.push_back("#include \"ToluaGuard.h\"");
            includeWritten = true;
        }
    }
    flushPushes();
    if (!includeWritten || !opened) {
        std::cerr << argv[1] << ": no tolua++ include or open function found\n";
        return 1;
    }
    if (errors > 0)
        return 1;
    std::ofstream outFile(argv[2]);
    for (const std::string& line : out)
        outFile << line << '\n';
    if (!outFile) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << argv[2] << ": " << selfChecks << " self checks, " << objectChecks << " object checks\n";
    return 0;
}
