#pragma once
// Where the parts of the program plug into the core, in one place and in order: the tool windows,
// the AVI compressor dialog, and (as the subsystems are built) the drawers of every pass and the
// start-up steps of the catalogues and the Lua containers. The core includes none of their
// headers; only this file knows them all.

// Before the main window is made.
void assembleProgram();
// After the main window is gone.
void disassembleProgram();
