-- Loaded by tolua++ (-L) for every package.

-- A property declared as "tolua_property <type> name;" is bound to the class's methods getName and
-- setName.
function get_property_methods_hook(ptype, name)
    if ptype == "default" then
        local capital = string.upper(string.sub(name, 1, 1)) .. string.sub(name, 2)
        return "get" .. capital, "set" .. capital
    end
end

-- The kinds of text a parameter may declare besides std::string (a kept text): tolua++ reads them
-- as it reads std::string and keeps their names in the code it writes, where the post-processor
-- gives each its bound and C++ type (cmake/tolua/ToluaTexts.h).
for _, kind in ipairs({ "ChunkText", "ListText", "ConsoleText", "RecordedText" }) do
    _basic[kind] = "cppstring"
end

-- A number parameter declared StrictFloat must be given a number (or a text that reads as one): the
-- post-processor reads it as a float after toluaguard::checkNumber, which raises an error for any
-- other value, where a float parameter would take 0. It has no default.
_basic["StrictFloat"] = "number"
