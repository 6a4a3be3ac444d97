#pragma once
// The core's look-ups (core/model/CatalogLookups.h) of the minor bodies, the comets, the spacecraft and
// the Oort cloud: what the scene-object registry, the target registry and the camera target ask of
// them (object types 4, 5, 9 and 10; target kinds 4 to 7), answered by the catalogues of a model and
// drawn by its drawers.

struct SolarSystemDrawers;
struct SolarSystemModel;

// Installs the four look-ups over the model and the drawers, which outlive the installation (the
// catalogues may load before or after).
void installSmallBodyLookups(const SolarSystemModel& model, SolarSystemDrawers& drawers);
