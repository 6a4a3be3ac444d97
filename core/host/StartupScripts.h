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
// Runs the places file. A run that stops at an error (a line Lua cannot read, a call that raises
// an error), or one with a line whose add was skipped (a warning: a body the catalogue lacks, a
// coordinate out of range), has not loaded all of the file: the first error is kept (placesFileRun) and shown
// as a notice of the start-up that names the file and the line (reportDataNotice, DataNotices.h),
// and the places store writes nothing (PlaceList::writeScript), so that the file is kept as it is.
// The file is the program's own load: what it adds to the places store counts in no memory limit
// of scripts, and the garbage of its statements is collected before any chunk after it runs.
void runPlacesFile();
// How the last run of the places file went.
struct PlacesFileRun {
    std::string path; // the file run; empty before the first run
    // What stopped it, or the first line skipped: "line <n>: <message>" (the message alone when it
    // names no line of the file); empty when the file ran whole, or when there was no file to run.
    std::string error;
    bool whole() const { return error.empty(); }
};
const PlacesFileRun& placesFileRun();
// Forgets the last run (tests).
void forgetPlacesFileRun();
// True while runPlacesFile runs: the places store takes the whole file, beyond the most entries it
// keeps of what scripts add afterwards, and outside the memory limit of scripts.
bool isRunningPlacesFile();
// Runs "scripts/init.lua" under its plain name.
void runStartupScript();
