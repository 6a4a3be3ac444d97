#pragma once
// Where the parts of the program plug into the core, in one place and in order: the tool windows,
// the AVI compressor dialog, and (as the subsystems are built) the drawers of every pass and the
// start-up steps of the catalogues and the Lua containers. The core includes none of their
// headers; only this file knows them all.

// First thing in main: the largest catalogue files the start-up needs (the stars, the series
// ephemeris), whose places depend on nothing the start-up makes but the data folder, begin to be
// read on worker threads, so that reading them overlaps the making of the application object and
// the main window; their start-up steps take what was read (and read a file again when the
// settings moved the data folder).
void startEarlyReads();
// Before the main window is made.
void assembleProgram();
// After the main window is gone.
void disassembleProgram();
// Lets the core's process reset (resetProcessState) put the installed Solar System and deep-sky
// models back to their start too (assembleProgram does it; tests may).
void installSceneModelsReset();
