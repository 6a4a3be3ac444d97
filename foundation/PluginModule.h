#pragma once
// The parts of the program that pull in large libraries (the web engine of the UI browser, the
// movie and sound player) are shared libraries of their own, loaded when first needed, so that the
// program starts without them. A module is looked for next to the program (the build folder), in
// "../lib/kivoraQt" beside the program's folder (an installed program), and in the build folder
// the module was made in (test programs in sub-folders); the first file that exists is loaded.
// Each module exports one C function that makes its object; a module that cannot be loaded, or
// lacks the function, gives an error text for the user. GUI thread.

#include <QString>

// The file name of a module, e.g. "libkivoraWebView.so" for "kivoraWebView".
QString pluginModuleFileName(const char* name);

// Loads a module once and keeps it loaded for the process's life. Returns the address of its
// function `symbol`, or nullptr with `error` set ("... cannot be loaded: <reason>").
void* loadPluginModuleFunction(const char* name, const char* symbol, QString* error);

// Tests: the file to load for the module `name` instead of searching (empty: search again), whether
// or not the module was loaded from elsewhere before.
void setPluginModuleFile(const char* name, const QString& file);
