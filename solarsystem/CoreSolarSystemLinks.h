#pragma once
// The links of the program (see SolarSystemLinks.h), kept apart from the interface: they read the
// planet and satellite lists, the orbit lines and the body drawing, which themselves use the
// interface.

#include <solarsystem/SolarSystemLinks.h>

#include <memory>

struct SolarSystemModel;

// The core's scene-object, name-label, target and pick registries, its label font and label
// placement, the scene lights, the orbit lines, planets and satellites of the model given (which
// outlives the links), the camera target and the camera orientation and the standing point on the
// ground.
std::unique_ptr<SolarSystemLinks> makeCoreSolarSystemLinks(SolarSystemModel& model);
