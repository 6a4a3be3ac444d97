/*
 * Gives the tool windows a way to run statements through `Script::eval` and to read values back by
 * evaluating "return <expression>" in the host's Lua state. `pushValue` leaves exactly one value
 * on the stack or none, and `readValue` pops it again, so every reader leaves the stack as it
 * found it and gives nullopt on a failure or a wrong type.
 */
#include <gui/ToolStatements.h>

#include <core/host/LuaSafeLoad.h>
#include <core/host/Script.h>
#include <foundation/qt/Boxes.h>

#include <QMessageBox>
#include <QString>

extern "C" {
#include <lua.h>
}

#include <cstdio>

namespace {

// Pushes the expression's value; false (nothing pushed) when it does not evaluate.
bool pushValue(lua_State* L, const char* expression)
{
    const std::string chunk = std::string("return ") + expression;
    // A load failure leaves the error message on the stack, and it is popped here.
    if (loadSourceChunk(L, chunk.data(), chunk.size(), "=readback") != 0) {
        lua_pop(L, 1);
        return false;
    }
    // The chunk is called with no arguments and one result; on error the message replaces it and
    // is popped.
    if (Script::instance()->protectedCall(0, 1) != 0) {
        lua_pop(L, 1);
        return false;
    }
    return true;
}

template <typename T, typename Read> std::optional<T> readValue(const char* expression, int type, Read read)
{
    if (!Script::exists())
        return std::nullopt;
    lua_State* L = Script::instance()->luaState();
    if (!L || !pushValue(L, expression))
        return std::nullopt;
    std::optional<T> result;
    // The type must match exactly: a string "5" read through `readLuaNumber` is LUA_TSTRING and
    // gives none.
    if (lua_type(L, -1) == type)
        result = read(L);
    lua_pop(L, 1);
    return result;
}

} // namespace

void runStatement(const std::string& statement)
{
    Script::instance()->eval(statement);
}

std::string formatNumber(double value)
{
    // "%g" keeps six significant digits, so 0.1234567 gives "0.123457".
    return QString::asprintf("%g", value).toStdString();
}

std::optional<double> readLuaNumber(const char* expression)
{
    return readValue<double>(expression, LUA_TNUMBER, [](lua_State* L) { return lua_tonumber(L, -1); });
}

std::optional<bool> readLuaBool(const char* expression)
{
    return readValue<bool>(expression, LUA_TBOOLEAN, [](lua_State* L) { return lua_toboolean(L, -1) != 0; });
}

std::optional<std::string> readLuaString(const char* expression)
{
    return readValue<std::string>(expression, LUA_TSTRING, [](lua_State* L) {
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        return std::string(text, size);
    });
}

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    messageBox(parent, BoxRun::Open, QMessageBox::Warning, title, text);
}

bool isAscii(const QString& text)
{
    // Checks UTF-16 units, so a surrogate pair (above 0x7F) also fails.
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}
