#pragma once
// The planets and the satellites reached as one kind of record, for the callers that do the same
// thing on either: the body of a target or a place is named by its kind (LinkTarget::Planet, 2, or
// LinkTarget::Satellite, 3, the target kinds of the core's registries) and its index in that list.

class TurningBody;
struct SolarSystemModel;

// The model's body of that kind and index; null for any other kind and for an index out of range.
const TurningBody* turningBodyOf(const SolarSystemModel& model, int kind, int index);
