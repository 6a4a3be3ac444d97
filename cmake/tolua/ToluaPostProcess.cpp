// Post-processor of tolua++ output: rewrites a generated binding so that no Lua value can make it
// read memory that is not an object of the expected class, no text outgrows the bound its
// parameter declares, and every object a script makes counts in the memory limit of its Lua state
// (a container, in the number of its class a state keeps at once).
// Each rewrite is one function below; the main loop hands every line to them in turn.
//
// - The self check: argument 1 of a method, property getter or setter ("T* self = (T*)
//   tolua_tousertype(...)") is read by toluaguard::toSelf, which raises "invalid 'self' in
//   function 'name'" for anything but a live object of T (a call written with '.' in place of
//   ':', a deleted object); a collector's by toluaguard::toCollected.
// - Object arguments: every other object argument is read by toluaguard::toObject: nil or an
//   object of the parameter's class, required when the binding dereferences it (a reference or
//   value parameter).
// - Text arguments: the parameter's type says the text's kind (ToluaTexts.h): std::string (a kept
//   text, at most 4096 bytes), ChunkText (not bounded), ListText (at most 4 MB, read as a view of
//   the Lua string), ConsoleText (not bounded, a view), RecordedText (at most 65535 bytes). A bounded
//   text gets a toluaguard::checkText; a view is read by toluaguard::toTextView and, when the
//   function hands it back, pushed back by toluaguard::pushTextView; the others become a
//   std::string read from such a view.
// - The checks that raise errors (object arguments, text bounds, the room for a new object) stand
//   in front of the function's argument lines, so that an error leaves no C++ object half made
//   (Lua's errors unwind with longjmp).
// - Integer conversions of numbers saturate (toluaguard::toInteger) instead of overflowing.
// - Strict numbers: a parameter declared StrictFloat (package_hooks.lua) is read as a float after
//   toluaguard::checkNumber, which refuses anything but a number or a numeric text; the check
//   stands in front of the function's arguments, with the other checks.
// - Object accounting: a construction for new and new_local is preceded by
//   toluaguard::checkRoomForObject (in front of the arguments) and measured from
//   toluaguard::beginConstruction on, and a toluaguard::MadeObject charges the object and keeps
//   the state's allocations from failing until the results are pushed; delete and the collectors
//   give the charge back (TOLUAGUARD_GIVE_BACK, ToluaObjects.h). A construction of a singleton (a
//   container) is preceded by toluaguard::checkRoomForContainer instead, which refuses one past the
//   number of its class a state keeps at once, and its MadeObject counts it and charges nothing.
// - The end of a call: every method and property ends with toluaguard::endOfCall, after the block
//   that holds its C++ objects, which raises "not enough memory" when the call refused to keep what
//   the memory limit had no room for (KeptCharge, ToluaObjects.h).
// - Delete and collectors: a class with a static method instance() is a singleton: its delete is
//   toluaguard::deleteContainer (an error for its class's instance), its new_local gives an object
//   Lua does not own, and its collector never frees (its boxes are collected by the containers'
//   collector, ToluaObjects.h). A class bound without a destructor gets a collector that does
//   nothing (tolua++ would free() the object). delete invalidates every box of the object before
//   destroying it (no second free by the collector, later calls raise errors); collectors check
//   their object's class.
// - Handed-back parameters: the modified reference parameters a function hands back come after its
//   own result, first the strings, then the numbers, each in parameter order (tolua++ pushes them in
//   parameter order).
// - Class marking: every class is marked with toluaguard::markClass after tolua_cclass, and the
//   open function opens the guard right after tolua_open.
// Fail-closed: any object argument, text, value, construction or destruction left in a form this
// program does not know fails the build, with the file, the line and the reason.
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

// The function whose lines are being read.
struct Function {
    Kind kind = Kind::None;
    std::string name; // method or property name (C++ name)
    std::string cls; // the class of a method or property
    std::string collected; // a collector's class
    long front = -1; // where the next check goes: in front of the first argument line, once one is written
    std::vector<std::pair<std::string, std::string>> views; // view arguments: variable, argument number
};

// A kind of text, by the type its parameter declares.
struct TextKind {
    const char* type;
    const char* bound; // the C++ expression of its bound; null for none
    const char* noun; // what the error calls it
    bool view; // handed over as a view of the Lua string
};

const TextKind textKinds[] = {
    { "std::string", "toluaguard::keptTextBytes", "text", false },
    { "ChunkText", nullptr, "chunk", false },
    { "ListText", "toluaguard::listTextBytes", "list", true },
    { "ConsoleText", nullptr, "console text", true },
    { "RecordedText", "toluaguard::recordedTextBytes", "recorded text", false },
};

const TextKind* textKind(const std::string& type)
{
    for (const TextKind& kind : textKinds) {
        if (type == kind.type)
            return &kind;
    }
    return nullptr;
}

const std::string typePattern = R"((?:const )?[A-Za-z_][A-Za-z_0-9:<>, ]*)";
const std::string intTypes
    = R"((?:const )?(?:unsigned |signed )?(?:char|short|int|long long|long int|long|unsigned int|unsigned long|unsigned|size_t|u?int(?:8|16|32|64)_t))";
// A text's fallback when the call has fewer arguments: none, or a plain string literal.
const std::string textFallback = R"((0|"[^"\\]*"))";

const std::regex instanceComment(R"(^/\* method: instance of class\s+(\S+) \*/)");
const std::regex functionComment(
    R"(^/\* (method|get function|set function): (\S+)(?: of class\s+(\S+))? \*/)");
const std::regex collectorLine(R"(^static int tolua_collect_\S+ \(lua_State\* tolua_S\))");
const std::regex selfLine(
    "^(\\s*)(" + typePattern + ")\\* self = \\(\\2\\*\\)\\s*tolua_tousertype\\(tolua_S,1,0\\);\\s*$");
const std::regex objectDecl("^(\\s*)(" + typePattern
    + ")\\* (\\w+) = \\(\\(\\2\\*\\)\\s*tolua_tousertype\\(tolua_S,(\\d+),([^()]*)\\)\\);\\s*$");
const std::regex objectInline(
    "(\\*?)\\(\\((" + typePattern + ")\\*\\)\\s*tolua_tousertype\\(tolua_S,(\\d+),([^()]*)\\)\\)");
const std::regex textDecl("^(\\s*)((?:const )?)([A-Za-z_][A-Za-z_0-9:]*) (\\w+) = "
                          "\\(\\(\\s*\\2\\3\\)\\s*tolua_tocppstring\\(tolua_S,(\\d+),"
    + textFallback + "\\)\\);\\s*$");
const std::regex textInline(
    "\\(\\(\\s*((?:const )?)([A-Za-z_][A-Za-z_0-9:]*)\\)\\s*tolua_tocppstring\\(tolua_S,(\\d+),"
    + textFallback + "\\)\\)");
const std::regex argumentDecl(R"(^\s+\S.* = \(\(.*\)\s*tolua_to\w+\(tolua_S,\d+,.*\)\);\s*$)");
const std::regex integerConversion("\\((" + intTypes + ")\\)\\s*tolua_tonumber\\(([^()]*)\\)");
// A parameter declared StrictFloat, read inline or declared.
const std::regex strictNumberRead(R"(\(\(StrictFloat\)\s*tolua_tonumber\(tolua_S,(\d+),([^()]*)\)\))");
const std::regex strictNumberDecl(R"(^(\s*)StrictFloat (\w+) = )");
const std::regex constructionLine("^(\\s*)(" + typePattern
    + ")\\* tolua_ret = \\(\\2\\*\\)\\s*Mtolua_new\\(\\((" + typePattern + ")\\)\\([\\w, ]*\\)\\);\\s*$");
const std::regex cclass(R"re(^(\s*)tolua_cclass\(tolua_S,"([^"]*)","([^"]*)","([^"]*)",(\w+)\);\s*$)re");
const std::regex deleteLine(R"(^(\s*)Mtolua_delete\(self\);\s*$)");
const std::regex registerGc(R"(^\s*tolua_register_gc\(tolua_S,lua_gettop\(tolua_S\)\);\s*$)");
const std::regex openLine(R"(^(\s*)tolua_open\(tolua_S\);\s*$)");
// The last line of a method or property: its return, after the block of its C++ objects (not the
// return of the argument error's branch, which follows tolua_error).
const std::regex callReturn(R"(^ return \d+;\s*$)");
const std::regex pushBack(
    R"(^(\s+)tolua_push(cppstring|string|number|boolean)\(tolua_S,\([^)]*\)(\w+)\);\s*$)");

// The forms that no rewrite took: each fails the build, with its reason.
const std::pair<std::regex, const char*> unknownForms[] = {
    { std::regex(R"(tolua_tousertype\b)"), "an object argument in a form this program does not know" },
    { std::regex(R"(tolua_to(cpp)?string\b|tolua_tofield\w*|tolua_getfield\w*)"),
        "a text read in a form this program does not know" },
    { std::regex(R"(tolua_touserdata\b|tolua_tovalue\b)"),
        "a value read in a form this program does not know" },
    { std::regex(R"(\bStrictFloat\b)"), "a strict number in a form this program does not know" },
    { std::regex(R"(Mtolua_new\b)"), "an object made in a form this program does not know" },
    { std::regex(R"(Mtolua_delete\b)"), "an object destroyed in a form this program does not know" },
};

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

class Rewriter {
public:
    Rewriter(std::string file, std::vector<std::string> lines)
        : m_file(std::move(file))
        , m_lines(std::move(lines))
    {
        for (const std::string& line : m_lines) {
            std::smatch m;
            if (std::regex_search(line, m, instanceComment))
                m_singletons.insert(m[1]);
        }
    }

    // False when a line is in a form this program does not know (reported on stderr).
    bool run()
    {
        for (m_at = 0; m_at < m_lines.size(); ++m_at) {
            std::string line = m_lines[m_at];
            if (pushedBack(line))
                continue;
            flushPushes();
            if (functionStart(line) || otherFunctionStart(line) || collectorStart(line) || selfArgument(line)
                || objectArgument(line) || textArgument(line) || objectConstruction(line)
                || objectDestruction(line) || singletonOwnership(line) || classRegistration(line))
                continue;
            inlineObjects(line);
            inlineTexts(line);
            strictNumbers(line);
            integerConversions(line);
            refuseUnknownForms(line);
            if (std::regex_match(line, argumentDecl))
                writeArgument(line);
            else
                endOfCall(line);
            openAndInclude(line);
        }
        flushPushes();
        if (!m_included || !m_opened) {
            std::cerr << m_file << ": no tolua++ include or open function found\n";
            return false;
        }
        return m_errors == 0;
    }

    const std::vector<std::string>& output() const { return m_out; }
    std::string summary() const
    {
        return std::to_string(m_selfChecks) + " self checks, " + std::to_string(m_objectChecks)
            + " object checks, " + std::to_string(m_textChecks) + " text checks, "
            + std::to_string(m_numberChecks) + " number checks, " + std::to_string(m_charged)
            + " constructions charged, " + std::to_string(m_counted) + " containers counted, "
            + std::to_string(m_callEnds) + " call ends";
    }

private:
    // "function 'name'" or "accessing variable 'name'": what the errors of the function name.
    std::string what() const
    {
        return m_fn.kind == Kind::Property ? "accessing variable '" + m_fn.name + "'"
                                           : "function '" + m_fn.name + "'";
    }
    // The first line of an argument error.
    std::string argumentMessage() const
    {
        return m_fn.kind == Kind::Property ? "invalid type in variable assignment."
                                           : "error in function '" + m_fn.name + "'.";
    }

    void fail(const std::string& reason)
    {
        std::cerr << m_file << ":" << m_at + 1 << ": " << reason << ": " << m_lines[m_at] << "\n";
        ++m_errors;
    }

    // Every match of `form` in the line replaced by what `rewrite` makes of it.
    template <class Rewrite>
    static void rewriteEach(std::string& line, const std::regex& form, Rewrite rewrite)
    {
        std::string rewritten;
        auto begin = line.cbegin();
        for (std::sregex_iterator it(line.cbegin(), line.cend(), form), end; it != end; ++it) {
            rewritten.append(begin, (*it)[0].first);
            rewritten += rewrite(*it);
            begin = (*it)[0].second;
        }
        rewritten.append(begin, line.cend());
        line = rewritten;
    }

    // A line that must come before every argument of the function is made.
    void writeFront(const std::string& line)
    {
        if (m_fn.front < 0) {
            m_out.push_back(line);
            return;
        }
        m_out.insert(m_out.begin() + m_fn.front, line);
        ++m_fn.front;
    }
    void writeArgument(const std::string& line)
    {
        if (m_fn.front < 0)
            m_fn.front = static_cast<long>(m_out.size());
        m_out.push_back(line);
    }

    // A parameter handed back after the call: kept until the run of them ends, then written strings
    // first. A view is handed back as the argument it was read from.
    bool pushedBack(const std::string& line)
    {
        std::smatch m;
        if (!std::regex_match(line, m, pushBack) || m[3] == "tolua_ret")
            return false;
        const bool text = m[2] == "cppstring" || m[2] == "string";
        for (const auto& [name, narg] : m_fn.views) {
            if (text && m[3] == name) {
                m_pushedStrings.push_back(
                    m[1].str() + "toluaguard::pushTextView(tolua_S, " + narg + ", " + name + ");");
                return true;
            }
        }
        (text ? m_pushedStrings : m_pushedOthers).push_back(line);
        return true;
    }
    void flushPushes()
    {
        m_out.insert(m_out.end(), m_pushedStrings.begin(), m_pushedStrings.end());
        m_out.insert(m_out.end(), m_pushedOthers.begin(), m_pushedOthers.end());
        m_pushedStrings.clear();
        m_pushedOthers.clear();
    }

    bool functionStart(const std::string& line)
    {
        std::smatch m;
        if (!std::regex_search(line, m, functionComment))
            return false;
        m_fn = Function { m[1] == "method" ? Kind::Method : Kind::Property, m[2], m[3], "", -1, {} };
        m_out.push_back(line);
        return true;
    }

    // The open function, or another that is no method or property.
    bool otherFunctionStart(const std::string& line)
    {
        if (line.rfind("/* Open function */", 0) != 0 && line.rfind("/* function to register type */", 0) != 0
            && line.rfind("/* function to release collected object via destructor */", 0) != 0)
            return false;
        m_fn = Function {};
        m_out.push_back(line);
        return true;
    }

    bool collectorStart(const std::string& line)
    {
        if (!std::regex_search(line, collectorLine))
            return false;
        m_fn = Function { Kind::Collector, "", "", "", -1, {} };
        m_out.push_back(line);
        return true;
    }

    bool selfArgument(const std::string& line)
    {
        std::smatch m;
        if (!std::regex_match(line, m, selfLine))
            return false;
        const std::string type = m[2];
        if (m_fn.kind == Kind::Collector) {
            m_fn.collected = type;
            m_out.push_back(m[1].str() + type + "* self = (" + type + "*) toluaguard::toCollected(tolua_S, "
                + quoted(type) + ");");
        } else {
            m_out.push_back(m[1].str() + type + "* self = (" + type + "*) toluaguard::toSelf(tolua_S, "
                + quoted(type) + ", " + quoted(what()) + ");");
            ++m_selfChecks;
        }
        return true;
    }

    // Whether the lines of the function after the present one dereference the variable `name`.
    bool dereferenced(const std::string& name) const
    {
        const std::regex use("[(,]\\*" + name + "[,)]");
        for (size_t i = m_at + 1; i < m_lines.size(); ++i) {
            if (m_lines[i].rfind("#endif //#ifndef TOLUA_DISABLE", 0) == 0
                || m_lines[i].rfind("/* method:", 0) == 0)
                break;
            if (std::regex_search(m_lines[i], use))
                return true;
        }
        return false;
    }

    std::string objectRead(const std::string& narg, const std::string& type, bool required) const
    {
        return "toluaguard::toObject(tolua_S, " + narg + ", " + quoted(type) + ", "
            + (required ? "true" : "false") + ", " + quoted(argumentMessage()) + ")";
    }

    bool objectArgument(const std::string& line)
    {
        std::smatch m;
        if (!std::regex_match(line, m, objectDecl))
            return false;
        const std::string type = m[2];
        const std::string name = m[3];
        const std::string narg = m[4];
        const std::string fallback = m[5];
        std::string read = objectRead(narg, type, dereferenced(name));
        if (fallback != "0")
            read = "(lua_gettop(tolua_S) < " + narg + " ? (void*)(" + fallback + ") : " + read + ")";
        writeFront(m[1].str() + type + "* " + name + " = ((" + type + "*) " + read + ");");
        ++m_objectChecks;
        return true;
    }

    // Object arguments read inside an expression (property setters).
    void inlineObjects(std::string& line)
    {
        rewriteEach(line, objectInline, [this](const std::smatch& o) {
            ++m_objectChecks;
            return o[1].str() + "((" + o[2].str() + "*) " + objectRead(o[3], o[2], o[1].length() > 0) + ")";
        });
    }

    // The kind of a text parameter's type; null (and the build fails) for a type that declares none.
    const TextKind* kindOf(const std::string& type)
    {
        const TextKind* kind = textKind(type);
        if (!kind)
            fail("a text of type '" + type + "', which is no kind of text (ToluaTexts.h)");
        return kind;
    }

    // The check of a bounded text argument, in front of the function's arguments.
    void checkBound(const TextKind& kind, const std::string& narg, const std::string& indent)
    {
        if (!kind.bound)
            return;
        writeFront(indent + "toluaguard::checkText(tolua_S, " + narg + ", " + kind.bound + ", "
            + quoted(kind.noun) + ", " + quoted(what()) + ");");
        ++m_textChecks;
    }

    static std::string textRead(const TextKind& kind, const std::string& narg, const std::string& fallback)
    {
        const std::string view = "toluaguard::toTextView(tolua_S, " + narg + ", " + fallback + ")";
        return kind.view ? view : "std::string(" + view + ")";
    }

    bool textArgument(const std::string& line)
    {
        std::smatch m;
        if (!std::regex_match(line, m, textDecl))
            return false;
        const TextKind* kind = kindOf(m[3]);
        if (!kind)
            return true;
        const std::string indent = m[1];
        const std::string narg = m[5];
        checkBound(*kind, narg, indent);
        if (kind->view)
            m_fn.views.emplace_back(m[4], narg);
        const std::string type = m[2].str() + (kind->view ? "std::string_view" : "std::string");
        writeArgument(indent + type + " " + m[4].str() + " = " + textRead(*kind, narg, m[6]) + ";");
        return true;
    }

    // Texts read inside an expression (property setters).
    void inlineTexts(std::string& line)
    {
        const std::string indent = line.substr(0, line.find_first_not_of(' '));
        rewriteEach(line, textInline, [&](const std::smatch& t) {
            const TextKind* kind = kindOf(t[2]);
            if (!kind)
                return std::string();
            checkBound(*kind, t[3], indent);
            return "(" + textRead(*kind, t[3], t[4]) + ")";
        });
    }

    // Strict numbers, each checked in front of the function's arguments and read as a float.
    void strictNumbers(std::string& line)
    {
        const std::string indent = line.substr(0, line.find_first_not_of(' '));
        rewriteEach(line, strictNumberRead, [&](const std::smatch& n) {
            writeFront(indent + "toluaguard::checkNumber(tolua_S, " + n[1].str() + ", "
                + quoted(argumentMessage()) + ");");
            ++m_numberChecks;
            return "((float) tolua_tonumber(tolua_S," + n[1].str() + "," + n[2].str() + "))";
        });
        line = std::regex_replace(line, strictNumberDecl, "$1float $2 = ");
    }

    void integerConversions(std::string& line)
    {
        line = std::regex_replace(
            line, integerConversion, "($1) toluaguard::toInteger<$1>(tolua_tonumber($2))");
        // toInteger<const int> would be a const return type: the template argument drops const.
        line = std::regex_replace(
            line, std::regex(R"(toluaguard::toInteger<const )"), "toluaguard::toInteger<");
    }

    // new and new_local: room for the object first, then the construction measured and charged; a
    // container finds room among its class's first instead, and is counted, charged nothing.
    bool objectConstruction(const std::string& line)
    {
        std::smatch m;
        if (!std::regex_match(line, m, constructionLine))
            return false;
        const std::string indent = m[1];
        const std::string size = "sizeof(" + m[3].str() + ")";
        const std::string type = quoted(m[3]);
        const std::string& front = m_fn.front < 0 ? line : m_out[static_cast<size_t>(m_fn.front)];
        const std::string frontIndent = front.substr(0, front.find_first_not_of(' '));
        if (m_singletons.count(m[3])) {
            writeFront(frontIndent + "toluaguard::checkRoomForContainer(tolua_S, " + type + ");");
            m_out.push_back(line);
            m_out.push_back(indent + "toluaguard::MadeObject tolua_made(tolua_S, tolua_ret, " + type
                + ", toluaguard::destroyObject<" + m[3].str() + ">);");
            ++m_counted;
            return true;
        }
        writeFront(frontIndent + "toluaguard::checkRoomForObject(tolua_S, " + size + ");");
        m_out.push_back(indent
            + "const toluaguard::Construction tolua_allocated = toluaguard::beginConstruction(" + type
            + ");");
        m_out.push_back(line);
        m_out.push_back(indent + "toluaguard::MadeObject tolua_made(tolua_S, tolua_ret, tolua_allocated, "
            + size + ", " + type + ");");
        ++m_charged;
        return true;
    }

    bool objectDestruction(const std::string& line)
    {
        std::smatch m;
        if (!std::regex_match(line, m, deleteLine))
            return false;
        const std::string indent = m[1];
        const std::string giveBack = indent + "TOLUAGUARD_GIVE_BACK(tolua_S, self);";
        if (m_fn.kind == Kind::Collector) {
            if (m_singletons.count(m_fn.collected)) {
                m_out.push_back(indent + "(void)self;");
            } else {
                m_out.push_back(giveBack);
                m_out.push_back(line);
            }
        } else if (m_fn.kind == Kind::Method && m_fn.name == "delete") {
            if (m_singletons.count(m_fn.cls)) {
                m_out.push_back(
                    indent + "toluaguard::deleteContainer(tolua_S, self, " + quoted(m_fn.cls) + ");");
            } else {
                m_out.push_back(indent + "toluaguard::invalidate(tolua_S, self);");
                m_out.push_back(giveBack);
                m_out.push_back(line);
            }
        } else {
            fail("an object destroyed outside delete and the collectors");
        }
        return true;
    }

    // A method's or property's return: the end of the call comes first.
    void endOfCall(const std::string& line)
    {
        if ((m_fn.kind == Kind::Method || m_fn.kind == Kind::Property) && std::regex_match(line, callReturn)
            && !m_out.empty() && m_out.back().find("tolua_error(") == std::string::npos) {
            m_out.push_back(" toluaguard::endOfCall(tolua_S);");
            ++m_callEnds;
        }
        m_out.push_back(line);
    }

    // Lua does not own a singleton: its new_local registers no collection.
    bool singletonOwnership(const std::string& line)
    {
        return m_fn.kind == Kind::Method && m_fn.name == "new_local" && m_singletons.count(m_fn.cls)
            && std::regex_match(line, registerGc);
    }

    bool classRegistration(const std::string& line)
    {
        std::smatch m;
        if (!std::regex_match(line, m, cclass))
            return false;
        const std::string type = m[3];
        const bool singleton = m_singletons.count(type) > 0;
        const std::string collector = singleton || m[5] == "NULL" ? "toluaguard::noCollect" : m[5].str();
        m_out.push_back(m[1].str() + "tolua_cclass(tolua_S," + quoted(m[2]) + "," + quoted(type) + ","
            + quoted(m[4]) + "," + collector + ");");
        m_out.push_back(m[1].str() + "toluaguard::markClass(tolua_S," + quoted(type) + ","
            + (singleton ? "toluaguard::SINGLETON" : "0") + ");");
        return true;
    }

    void refuseUnknownForms(const std::string& line)
    {
        for (const auto& [form, reason] : unknownForms) {
            if (std::regex_search(line, form)) {
                fail(reason);
                return;
            }
        }
    }

    void openAndInclude(const std::string& line)
    {
        std::smatch m;
        if (std::regex_match(line, m, openLine)) {
            m_out.push_back(m[1].str() + "toluaguard::open(tolua_S);");
            m_opened = true;
        }
        if (!m_included && line.find("#include \"tolua++.h\"") != std::string::npos) {
            for (const char* header : { "ToluaGuard.h", "ToluaObjects.h", "ToluaTexts.h" })
                m_out.push_back("#include " + quoted(header));
            m_included = true;
        }
    }

    std::string m_file;
    std::vector<std::string> m_lines;
    size_t m_at = 0;
    std::set<std::string> m_singletons;
    Function m_fn;
    std::vector<std::string> m_out;
    std::vector<std::string> m_pushedStrings;
    std::vector<std::string> m_pushedOthers;
    bool m_included = false;
    bool m_opened = false;
    int m_selfChecks = 0;
    int m_objectChecks = 0;
    int m_textChecks = 0;
    int m_numberChecks = 0;
    int m_charged = 0;
    int m_counted = 0;
    int m_callEnds = 0;
    int m_errors = 0;
};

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

    Rewriter rewriter(argv[1], std::move(lines));
    if (!rewriter.run())
        return 1;
    std::ofstream out(argv[2]);
    for (const std::string& line : rewriter.output())
        out << line << '\n';
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << argv[2] << ": " << rewriter.summary() << "\n";
    return 0;
}
