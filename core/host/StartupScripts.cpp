#include <core/host/StartupScripts.h>

#include <core/host/DataNotices.h>
#include <core/host/Script.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/Units.h>

#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace {

bool placesFileRunning = false;

PlacesFileRun& lastPlacesFileRun()
{
    static PlacesFileRun run;
    return run;
}

// A script the closing window stopped (a quit) has no error to tell.
bool isQuit(const std::string& error)
{
    return error.find("__abort__") != std::string::npos;
}

// Runs the file; its error, "" when it ran without one.
std::string runFile(const std::string& path)
{
    const std::string error = Script::instance()->evalFile(path);
    if (!error.empty() && !isQuit(error))
        std::fprintf(stderr, "Start-up: %s: %s\n", path.c_str(), error.c_str());
    return error;
}

// "line <n>: <message>" from the host's "error: <file>:<n>: <message>" or "warning: <file>:<n>:
// <message>", on one line.
std::string errorAtLine(const std::string& error)
{
    std::string text = error;
    for (const char* prefix : { "error: ", "warning: " }) {
        if (text.rfind(prefix, 0) == 0)
            text.erase(0, std::char_traits<char>::length(prefix));
    }
    // Lua puts "<file>:<n>: " in front of a message about line n of the file.
    const std::size_t firstLineEnd = std::min(text.find('\n'), text.size());
    for (std::size_t colon = text.find(':'); colon < firstLineEnd; colon = text.find(':', colon + 1)) {
        std::size_t end = colon + 1;
        while (end < firstLineEnd && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > colon + 1 && text.compare(end, 2, ": ") == 0) {
            text = "line " + text.substr(colon + 1, end - colon - 1) + ": " + text.substr(end + 2);
            break;
        }
    }
    // Lua's messages and the binding's span lines: each run of blanks and line ends becomes one
    // blank (byte by byte: the text is CP932, whose second bytes are never blanks).
    std::string line;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!blank)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace

std::string placesFilePath()
{
    const std::string places = localizedFileName("data/places.dat");
    if (QFileInfo(QString::fromStdString(places)).isFile())
        return places;
    return localizedFileName("data/defaultplaces.dat");
}

void runSceneUnits()
{
    Script* script = Script::instance();
    script->evalf("vln.UNIT_KM = %g;", double(INV_PC_KM));
    script->evalf("vln.UNIT_AU = %g;", double(AU_PC));
    script->evalf("vln.UNIT_LY = %g;", double(LY_PC));
}

void runPlacesFile()
{
    const std::string path = placesFilePath();
    const bool outer = std::exchange(placesFileRunning, true);
    // A line whose add is skipped (a body the catalogue lacks, a coordinate out of range) leaves
    // its entry out as surely as an error: the file is not all there either.
    std::string skipped;
    Script::instance()->setWarningCallback([&skipped](const std::string& warning) {
        if (skipped.empty())
            skipped = warning;
    });
    std::string error = runFile(path);
    Script::instance()->setWarningCallback(nullptr);
    placesFileRunning = outer;
    // The file is the program's own load, outside the memory limit of scripts: its statements (a
    // chunk of many thousand constants) leave the chunks after it no garbage.
    Script::instance()->collectGarbage();
    if (error.empty())
        error = skipped;

    PlacesFileRun& run = lastPlacesFileRun();
    run = { path, {} };
    // No file is no loss: the store starts empty, and a save makes the file.
    if (error.empty() || !QFileInfo::exists(QString::fromStdString(path)))
        return;
    run.error = errorAtLine(error);
    if (!isQuit(error))
        reportDataNotice(path, "did not load whole (" + run.error + ")",
            "its places, label groups and landscapes are not all there, and the program does not save "
            "the places over it");
}

const PlacesFileRun& placesFileRun()
{
    return lastPlacesFileRun();
}

void forgetPlacesFileRun()
{
    lastPlacesFileRun() = {};
}

bool isRunningPlacesFile()
{
    return placesFileRunning;
}

void runStartupScript()
{
    runFile("scripts/init.lua");
}
