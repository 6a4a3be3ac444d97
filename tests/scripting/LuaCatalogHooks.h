#pragma once
// The real catalogues the Lua cases reach through the containers (solar system, minor bodies,
// comets, spacecraft, places, stars, constellations), empty at the start of every case, and the
// `test` hooks that fill and read them:
//   test.load(kind, path), test.store(), test.savePlaces(path), test.clearPlaces(),
//   test.labelRebuilds().

class StarServices;
struct lua_State;

// The places store resolves planets and satellites through the loaded solar system; every
// catalogue is emptied.
void installCatalogues();
// The links removed, every catalogue emptied.
void removeCatalogues();
// The star catalogue as the scene state reaches it, counting the label rebuilds.
StarServices& catalogueStars();
// The label rebuilds since the last call.
int takeLabelRebuilds();
// The spacecraft mark, set as the solar system's services set it.
void setCatalogueSpacecraftShown(int index, bool shown);
// Adds the hooks to the table on the top of the stack.
void addCatalogueHooks(lua_State* L);
