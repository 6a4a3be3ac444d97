/*
 * Turns the benchmark's command-line arguments into a BenchCommand (options, chosen views, help or
 * an error) and produces the usage and error texts. The parser walks the arguments once, and value
 * options consume the next argument. Both texts are built from the kOptions table and the view
 * list that the caller passes in. In the usage, that list supplies both the bracketed command line
 * and the two-column help.
 */
#include <benchmark/BenchArguments.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace {

// The options with what they do, as the usage lists them; the help comes last.
struct OptionHelp {
    const char* option;
    const char* help;
};
// benchUsage leaves the last entry out of the bracketed command line by comparing addresses, so
// the help option must stay last.
constexpr OptionHelp kOptions[] = {
    { "--frames N", "measured frames per view (default 120, at least 1)" },
    { "--warmup N", "frames drawn before the measured ones (default 20)" },
    { "--shot FOLDER", "writes each view's last frame as FOLDER/<view>.png (made when missing)" },
    { "--memory-map", "lists the largest resident mappings at the end" },
    { "--textures", "lists every texture (file, size, DXT1 or RGBA, stand-in or full, kB) after each view" },
    { "--heap", "prints the heap allocator's arenas after each view and trims the heap" },
    { "--outline-glyphs", "draws the text with outline glyphs instead of the glyph atlas" },
    { "-h, --help", "prints this and exits" },
};

// The whole number `text` when it is one and at least `least`.
bool readCount(const std::string& text, int least, int& value)
{
    const char* end = text.data() + text.size();
    int read = 0;
    // from_chars accepts no leading whitespace or plus sign; an overflow sets an error. For
    // example, "12x" fails because at stops before the end, and "0" fails for --frames because
    // least is 1.
    const auto [at, error] = std::from_chars(text.data(), end, read);
    if (error != std::errc() || at != end || read < least)
        return false;
    // On failure, value keeps what it held, which is the option's default.
    value = read;
    return true;
}

// Lines of a name and its text, the texts lined up after the longest name.
std::string twoColumns(const std::vector<std::pair<std::string, std::string>>& lines)
{
    std::size_t width = 0;
    for (const auto& [name, text] : lines)
        width = std::max(width, name.size());
    std::string out;
    for (const auto& [name, text] : lines)
        out += "  " + name + std::string(width + 2 - name.size(), ' ') + text + "\n";
    return out;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

BenchCommand parseBenchArguments(
    const std::vector<std::string>& arguments, const std::vector<BenchViewName>& views)
{
    BenchCommand command;
    BenchOptions& options = command.options;
    // Sets the error and returns a copy of the command, so options parsed before the error come
    // back with it.
    const auto fail = [&command](std::string error) {
        command.action = BenchCommand::Action::Error;
        command.error = std::move(error);
        return command;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "-h" || arg == "--help") {
            command.action = BenchCommand::Action::Help;
            // Returns at once, so arguments after the help are not checked.
            return command;
        }
        if (arg == "--frames" || arg == "--warmup" || arg == "--shot") {
            if (i + 1 == arguments.size())
                return fail(arg + (arg == "--shot" ? " needs a folder" : " needs a number"));
            // Takes the next argument whatever it is: "--shot --heap" sets the folder to "--heap".
            const std::string& value = arguments[++i];
            if (arg == "--shot")
                options.shotFolder = value;
            else if (arg == "--frames" && !readCount(value, 1, options.frames))
                return fail("--frames takes a whole number from 1, not " + quoted(value));
            else if (arg == "--warmup" && !readCount(value, 0, options.warmup))
                return fail("--warmup takes a whole number from 0, not " + quoted(value));
        } else if (arg == "--outline-glyphs") {
            options.outlineGlyphs = true;
        } else if (arg == "--memory-map") {
            options.memoryMap = true;
        } else if (arg == "--textures") {
            options.textureList = true;
        } else if (arg == "--heap") {
            options.heapUse = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return fail("unknown option " + quoted(arg));
        } else if (std::none_of(views.begin(), views.end(),
                       [&arg](const BenchViewName& v) { return v.name == arg; })) {
            return fail("unknown view " + quoted(arg));
        } else {
            // A view named twice is listed twice.
            options.views.push_back(arg);
        }
    }
    return command;
}

std::string benchUsage(const std::vector<BenchViewName>& views)
{
    // The command line: every option but the help in brackets, then the views, in lines of at most
    // 100 characters.
    const std::string start = "usage: kivoraBench";
    std::string text = start;
    std::size_t lineStart = 0;
    const auto add = [&](const std::string& part) {
        // Measures the current line including the separating space; a part that would push it past
        // 100 characters starts a new line. That line is indented by the length of start (18), so
        // the parts line up after the program name.
        if (text.size() - lineStart + 1 + part.size() > 100) {
            text += "\n";
            lineStart = text.size();
            text += std::string(start.size(), ' ');
        }
        text += " " + part;
    };
    std::vector<std::pair<std::string, std::string>> options, viewLines;
    for (const OptionHelp& o : kOptions) {
        options.emplace_back(o.option, o.help);
        if (&o != &kOptions[std::size(kOptions) - 1])
            add("[" + std::string(o.option) + "]");
    }
    // Always listed, whether or not any views exist.
    add("[VIEW ...]");
    for (const BenchViewName& v : views)
        viewLines.emplace_back(v.name, v.description);
    return text
        + "\nStarts the whole program in the working folder (run it from runtime/), prints the time to the\n"
          "first drawn frame, then measures each view named, or every view when none is.\n\noptions:\n"
        + twoColumns(options) + "\nviews:\n" + twoColumns(viewLines);
}

std::string benchErrorText(const std::string& error, const std::vector<BenchViewName>& views)
{
    // Lists the view names on one line after the error, separated by spaces, so a mistyped view
    // can be compared with the valid ones.
    std::string text = "kivoraBench: " + error + "\nviews:";
    for (const BenchViewName& v : views)
        text += " " + v.name;
    return text + "\n(kivoraBench --help tells the options and what each view shows)\n";
}
