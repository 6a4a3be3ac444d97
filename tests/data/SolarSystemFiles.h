#pragma once
// Test-side readers of the committed Solar System files, written from the file layouts: the
// body definition file with its orbit files, keyword files, and the Lua places file.

#include "SkyDataFiles.h"

#include <foundation/TextUtil.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ssdata {

inline std::string runtimePath(const std::string& relative)
{
    std::string r = relative;
    if (r.rfind("./", 0) == 0)
        r = r.substr(2);
    return std::string(KIVORA_RUNTIME_DIR) + "/" + r;
}

inline bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// First blank-delimited word of a line.
inline std::string firstWord(const std::string& line)
{
    std::istringstream in(line);
    std::string w;
    in >> w;
    return w;
}

// The words after the first one.
inline std::vector<std::string> valueWords(const std::string& line)
{
    std::istringstream in(line);
    std::string w;
    std::vector<std::string> words;
    in >> w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Parses a whole word as a number; nothing when it is not one.
inline std::optional<double> number(const std::string& word)
{
    if (word.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A keyword file ("Key: value" lines): every keyword with the text after it (first occurrence).
struct KeywordFile {
    std::map<std::string, std::string> values;
    std::vector<std::string> keywords; // in file order, repeats included

    bool has(const std::string& key) const { return values.count(key) != 0; }
    std::string text(const std::string& key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    double num(const std::string& key) const
    {
        auto v = number(lineValue(key + " " + text(key)));
        if (!v)
            throw std::runtime_error("keyword " + key + " has no number");
        return *v;
    }
    std::vector<double> nums(const std::string& key) const
    {
        std::vector<double> out;
        for (const auto& w : valueWords(key + " " + text(key))) {
            auto v = number(w);
            if (!v)
                throw std::runtime_error("keyword " + key + " holds a word that is not a number");
            out.push_back(*v);
        }
        return out;
    }
};

inline KeywordFile readKeywordFile(const std::string& path)
{
    KeywordFile f;
    for (const auto& line : skydata::readLines(path)) {
        const std::string key = firstWord(line);
        if (key.empty())
            continue;
        f.keywords.push_back(key);
        if (!f.has(key))
            f.values[key] = lineRest(line);
    }
    return f;
}

// One body block of the definition file.
struct BodyBlock {
    std::string name, displayName;
    std::map<std::string, std::string> fields; // keyword -> rest of the line
    std::vector<BodyBlock> satellites;

    std::vector<double> nums(const std::string& key) const
    {
        auto it = fields.find(key);
        if (it == fields.end())
            throw std::runtime_error(name + " has no " + key);
        std::vector<double> out;
        for (const auto& w : valueWords(key + " " + it->second)) {
            auto v = number(w);
            if (!v)
                throw std::runtime_error(name + ": " + key + " is not numeric");
            out.push_back(*v);
        }
        return out;
    }
    std::string word(const std::string& key) const
    {
        auto it = fields.find(key);
        return it == fields.end() ? std::string() : lineValue(key + " " + it->second);
    }
};

struct SolarSystemFile {
    BodyBlock sun;
    std::vector<BodyBlock> planets;
    int blankLinesInsideBlocks = 0;
};

// Reads the definition file: a "Sun" block holding Name:, Radius: and Planet blocks, each holding
// its keywords and Satellite blocks; a line whose first word begins with "}" closes a block, and
// the opening brace stands on the next line.
inline SolarSystemFile readSolarSystem(const std::string& path)
{
    const auto lines = skydata::readLines(path);
    SolarSystemFile file;
    size_t i = 0;
    auto nameOf = [](BodyBlock& b, const std::string& line) {
        const size_t at = line.find("Name:");
        std::string rest = line.substr(at + 5);
        size_t p = rest.find_first_not_of(" \t");
        rest = p == std::string::npos ? std::string() : rest.substr(p);
        p = rest.find_first_of(" \t");
        b.name = rest.substr(0, p);
        std::string display = p == std::string::npos ? std::string() : rest.substr(p);
        p = display.find_first_not_of(" \t");
        display = p == std::string::npos ? std::string() : display.substr(p);
        b.displayName = display.empty() ? b.name : display;
    };
    // Reads one block's lines after its keyword line; returns at its closing line.
    std::function<void(BodyBlock&, int)> readBlock = [&](BodyBlock& b, int depth) {
        for (; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const std::string key = firstWord(line);
            if (key.empty()) {
                ++file.blankLinesInsideBlocks;
                continue;
            }
            if (key[0] == '}')
                return;
            if (key == "{")
                continue;
            if (key == "Name:") {
                nameOf(b, line);
            } else if ((depth == 0 && key == "Planet") || (depth == 1 && key == "Satellite")) {
                BodyBlock child;
                ++i;
                readBlock(child, depth + 1);
                if (depth == 0)
                    file.planets.push_back(child);
                else
                    b.satellites.push_back(child);
            } else {
                b.fields[key] = lineRest(line);
            }
        }
    };
    for (; i < lines.size(); ++i) {
        if (firstWord(lines[i]) == "Sun") {
            ++i;
            readBlock(file.sun, 0);
        }
    }
    return file;
}

// Kepler's equation for an ellipse, radians.
inline double eccentricAnomaly(double M, double e)
{
    double E = e < 0.8 ? M : 3.141592653589793;
    for (int k = 0; k < 100; ++k) {
        const double d = (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
        E -= d;
        if (std::fabs(d) < 1e-15)
            break;
    }
    return E;
}

// One call of the places file.
struct LuaCall {
    std::string function; // "Places:addPlace" ...
    std::vector<std::string> strings; // string arguments, unescaped, in order
    std::vector<double> numbers; // number arguments in order
    std::vector<char> kinds; // 's' or 'n' per argument
};

// Parses a line "Object:method(arg, ...);" whose arguments are Lua string literals or numbers.
inline std::optional<LuaCall> parseLuaCall(const std::string& line)
{
    LuaCall call;
    const size_t open = line.find('(');
    if (open == std::string::npos)
        return std::nullopt;
    call.function = line.substr(0, open);
    size_t p = open + 1;
    auto skip = [&] {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
    };
    for (;;) {
        skip();
        if (p >= line.size())
            return std::nullopt;
        if (line[p] == '"') {
            std::string s;
            ++p;
            while (p < line.size() && line[p] != '"') {
                char c = line[p++];
                if (c == '\\') {
                    if (p >= line.size())
                        return std::nullopt;
                    const char e = line[p++];
                    c = e == 'n' ? '\n' : e == 'r' ? '\r' : e; // \\ and \" give themselves
                }
                s += c;
            }
            if (p >= line.size())
                return std::nullopt;
            ++p;
            call.strings.push_back(s);
            call.kinds.push_back('s');
        } else {
            const size_t end = line.find_first_of(",)", p);
            if (end == std::string::npos)
                return std::nullopt;
            std::string w = line.substr(p, end - p);
            while (!w.empty() && w.back() == ' ')
                w.pop_back();
            auto v = number(w);
            if (!v)
                return std::nullopt;
            call.numbers.push_back(*v);
            call.kinds.push_back('n');
            p = end;
        }
        skip();
        if (p < line.size() && line[p] == ',') {
            ++p;
            continue;
        }
        if (line.compare(p, 2, ");") == 0 && p + 2 == line.size())
            return call;
        return std::nullopt;
    }
}

} // namespace ssdata
