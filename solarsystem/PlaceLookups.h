#pragma once
// The core's look-up of the places store (core/model/CatalogLookups.h): where a place named by its
// target ("Planet.Earth.Tokyo") lies, moving the view to it, and the place at a landing point.

// Installs the look-up over the store (start-up, once the places file has run); the store outlives
// the installation.

class PlaceList;

void installPlaceLookup(PlaceList& places);
