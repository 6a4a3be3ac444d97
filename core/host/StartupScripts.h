#pragma once
// The last Lua steps of the start-up: the scene's length units handed to Lua, the places file and
// the start-up script. Each error is reported by the script host (and on the console); the
// start-up goes on.

#include <string>

// The places file to run: the localised name of "data/places.dat" when that file exists, else the
// localised name of "data/defaultplaces.dat" (relative to the working folder).
std::string placesFilePath();

// "vln.UNIT_KM = %g;", "vln.UNIT_AU = %g;" and "vln.UNIT_LY = %g;": one kilometre, AU and light
// year in scene units (parsecs), single precision.
void runSceneUnits();
// Runs the places file.
void runPlacesFile();
// True while runPlacesFile runs: the places store takes the whole file, beyond the most entries it
// keeps of what scripts add afterwards.
bool isRunningPlacesFile();
// Runs "scripts/init.lua" under its plain name.
void runStartupScript();
