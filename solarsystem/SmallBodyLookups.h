#pragma once
// The core's look-ups (core/model/CatalogLookups.h) of the minor bodies, the comets, the spacecraft and
// the Oort cloud: what the scene-object registry, the target registry and the camera target ask of
// them (object types 4, 5, 9 and 10; target kinds 4 to 7), answered by the catalogues' instances.

// Installs the four look-ups (once; the catalogues may load before or after).
void installSmallBodyLookups();
