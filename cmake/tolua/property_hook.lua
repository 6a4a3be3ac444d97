-- Loaded by tolua++ (-L) for every package: a property declared as "tolua_property <type> name;"
-- is bound to the class's methods getName and setName.
function get_property_methods_hook(ptype, name)
    if ptype == "default" then
        local capital = string.upper(string.sub(name, 1, 1)) .. string.sub(name, 2)
        return "get" .. capital, "set" .. capital
    end
end
