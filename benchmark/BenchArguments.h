#pragma once
// The command line of the benchmark program (Benchmark.cpp): its options and the names of the views
// to measure, read before anything of the program starts, and its usage text. A misspelt view or
// option is an error that names it, so that a run never measures nothing without a word.

#include <string>
#include <vector>

// A view of the benchmark's table as the command line knows it.
struct BenchViewName {
    std::string name;
    std::string description;
};

struct BenchOptions {
    int frames = 120; // measured frames per view, at least 1
    int warmup = 20; // frames drawn before the measured ones, at least 0
    std::string shotFolder; // each view's last frame as <folder>/<view>.png; empty: none
    bool outlineGlyphs = false; // text with outline glyphs, not the glyph atlas
    bool memoryMap = false;
    bool textureList = false;
    bool heapUse = false;
    std::vector<std::string> views; // the views named; empty: every view
};

struct BenchCommand {
    enum class Action { Run, Help, Error };
    Action action = Action::Run;
    BenchOptions options; // with Run
    std::string error; // with Error: what is wrong, naming the argument
};

// Reads the arguments after the program's name. -h or --help asks for the usage; an option the
// benchmark does not have, a value that is missing or not a whole number in its range, or a name
// that is not one of `views` is an error (the first one met).
BenchCommand parseBenchArguments(
    const std::vector<std::string>& arguments, const std::vector<BenchViewName>& views);

// The usage: the command line, every option and every view with what it shows.
std::string benchUsage(const std::vector<BenchViewName>& views);

// The text for an error: the error, the names of the views and where the usage is.
std::string benchErrorText(const std::string& error, const std::vector<BenchViewName>& views);
