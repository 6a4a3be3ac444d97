// Checks of the committed minor bodies and comets: data/mp.dat, data/TNO.dat, the orbit files of
// data/orbits/asteroids/, data/comets.dat and data/orbits/comets/.

#include "SolarSystemFiles.h"

#include <foundation/DateTime.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

using namespace ssdata;

namespace {

// One 36-byte record of the binary element files.
struct ElementRecord {
    // Field sizes add up to 4 + 8 + 6 x 4 = 36 bytes, the record size readElements divides by.
    // Each field is read on its own, so struct padding has no effect on the layout.
    int32_t number;
    double epoch;
    // The angles are in degrees and n is the mean motion in degrees per day, the units
    // semiMajorAxisOf and the published comparisons below assume.
    float M0, w, node, i, e, n;
};

// Loads the whole file, then decodes it record by record. A size that is not a multiple of 36, a
// short field, or any NaN or infinite value throws, so a damaged file fails the first test that
// touches it instead of giving odd numbers.
std::vector<ElementRecord> readElements(const std::string& name)
{
    const auto bytes = skydata::readBytes(skydata::dataPath(name));
    if (bytes.size() % 36 != 0)
        throw std::runtime_error(name + " is not a whole number of 36-byte records");
    std::vector<ElementRecord> out;
    skydata::Cursor in(bytes);
    while (!in.atEnd()) {
        ElementRecord r;
        r.number = in.read<int32_t>();
        r.epoch = in.read<double>();
        // The epoch is a double and readFinite only reads floats, so its finiteness is checked
        // here by hand.
        if (!std::isfinite(r.epoch))
            throw std::runtime_error("non-finite epoch");
        r.M0 = in.readFinite();
        r.w = in.readFinite();
        r.node = in.readFinite();
        r.i = in.readFinite();
        r.e = in.readFinite();
        r.n = in.readFinite();
        out.push_back(r);
    }
    return out;
}

// Parsed once on first use and kept for the whole run, so several tests share one vector and the
// returned reference stays valid.
const std::vector<ElementRecord>& asteroids()
{
    static const auto v = readElements("mp.dat");
    return v;
}

const std::vector<ElementRecord>& tnos()
{
    static const auto v = readElements("TNO.dat");
    return v;
}

// A linear scan that returns the first record with that number, or nullptr. The pointer refers
// into the cached vector, so it outlives the call.
const ElementRecord* findNumber(const std::vector<ElementRecord>& list, int32_t number)
{
    for (const auto& r : list)
        if (r.number == number)
            return &r;
    return nullptr;
}

// Lists regular files directly in the folder, without recursion. The names are sorted so failures
// come in the same order whatever order the platform lists entries in.
std::vector<std::string> folderFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(runtimePath(folder)))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Kepler's third law for a body around the Sun: with n in degrees per day, a = (k/n)^(2/3) in AU,
// where 0.985607669 is the mean motion at 1 AU. For example, n = 0.2142 gives 4.6014^(2/3), about
// 2.767 AU.
double semiMajorAxisOf(float n)
{
    return std::pow(0.985607669 / n, 2.0 / 3.0);
}

// The comet table's columns: name after the first "/" up to column 38 without blanks; five numbers
// from column 48; the perihelion date yyyyMMdd at columns 100-107 and its fraction from column 108.
struct CometRow {
    std::string name;
    double q, e, i, w, node;
    int year, month, day;
    double fraction;
};

// Returns nothing when any column fails, so the caller's has_value check covers every rule. The
// name runs from after the first '/' to column 38: a slash at column 3 gives the 35 characters of
// columns 4-38.
std::optional<CometRow> parseCometLine(const std::string& line)
{
    CometRow r;
    const size_t slash = line.find('/');
    // The length check makes columns 100-108 safe to index below.
    if (slash == std::string::npos || line.size() < 109)
        return std::nullopt;
    r.name = removeBlanks(line.substr(slash + 1, 39 - (slash + 1)));
    // sscanf skips leading blanks, so the five numbers need only start at or after column 48 and
    // be separated by whitespace.
    if (std::sscanf(line.c_str() + 48, "%lf %lf %lf %lf %lf", &r.q, &r.e, &r.i, &r.w, &r.node) != 5)
        return std::nullopt;
    // The widths alone split the date, so 19860209 becomes 1986, 2 and 9.
    if (std::sscanf(line.substr(100, 8).c_str(), "%4d%2d%2d", &r.year, &r.month, &r.day) != 3)
        return std::nullopt;
    if (line[108] != '.')
        return std::nullopt;
    // strtod from the '.' reads the rest as a fraction, so ".4600" gives 0.46. The dot check above
    // keeps the date digits out of it.
    r.fraction = std::strtod(line.c_str() + 108, nullptr);
    return r;
}

} // namespace

TEST(MinorBodyData, ElementFilesHoldSaneOrbitsInNumberOrder)
{
    struct Case {
        const char* file;
        const std::vector<ElementRecord>* records;
        size_t count;
        double minA, maxA;
    };
    const Case cases[]
        = { { "mp.dat", &asteroids(), 2897, 0.5, 40.0 }, { "TNO.dat", &tnos(), 911, 20.0, 2000.0 } };
    // Collects numbers across both files, so a body numbered in both mp.dat and TNO.dat fails.
    std::set<int32_t> all;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(c.records->size(), c.count);
        int32_t previous = 0;
        for (const auto& r : *c.records) {
            SCOPED_TRACE(r.number);
            // ASSERT ends the loop at the first break in order, since every later record would
            // otherwise fail too.
            ASSERT_GT(r.number, previous) << "numbers ascend without repeats";
            previous = r.number;
            EXPECT_TRUE(all.insert(r.number).second) << "number in both files";
            EXPECT_GE(r.e, 0.0f);
            EXPECT_LT(r.e, 1.0f);
            EXPECT_GT(r.n, 0.0f);
            EXPECT_GE(r.i, 0.0f);
            EXPECT_LE(r.i, 180.0f);
            EXPECT_GT(r.epoch, 2400000.0);
            // a is derived from n rather than stored, so a mistyped n shows as an orbit outside
            // the class range.
            const double a = semiMajorAxisOf(r.n);
            EXPECT_GT(a, c.minA);
            EXPECT_LT(a, c.maxA);
        }
    }
}

// a is compared through semiMajorAxisOf with a relative 2e-4 (about 0.00055 AU for Ceres), e to
// 2e-4, and the angles to 0.001 degree.
TEST(MinorBodyData, KnownBodiesReadBackTheirElements)
{
    struct Case {
        const std::vector<ElementRecord>* list;
        int32_t number;
        double a, e, i, node;
    };
    const Case cases[] = {
        { &asteroids(), 1, 2.7666, 0.0786, 10.587, 80.266 }, // Ceres
        { &asteroids(), 4, 2.3620, 0.0884, 7.141, 103.801 }, // Vesta
        { &tnos(), 134340, 39.445, 0.2502, 17.089, 110.377 }, // Pluto
        { &tnos(), 136199, 68.118, 0.4320, 43.794, 36.057 }, // Eris
        { &tnos(), 90377, 521.23, 0.8535, 11.931, 144.226 }, // Sedna
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const ElementRecord* r = findNumber(*c.list, c.number);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(semiMajorAxisOf(r->n), c.a, c.a * 2e-4);
        EXPECT_NEAR(r->e, c.e, 2e-4);
        EXPECT_NEAR(r->i, c.i, 1e-3);
        EXPECT_NEAR(r->node, c.node, 1e-3);
    }
}

TEST(MinorBodyData, OrbitFilesNameListedBodiesOfTheRightClass)
{
    const auto files = folderFiles("data/orbits/asteroids");
    ASSERT_GE(files.size(), 10u);
    std::map<int, KeywordFile> byNumber;
    for (const auto& name : files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name.find('_'), std::string::npos) << "a folder listing skips names with '_'";
        ASSERT_EQ(name.substr(name.size() - 4), ".dat");
        const auto f = readKeywordFile(runtimePath("data/orbits/asteroids/" + name));
        for (const char* key : { "No:", "Type:", "DwarfPlanet:", "Epoch:", "M0:", "w:", "node:", "i:", "e:",
                 "n:", "a:", "Size:", "B_V:" })
            EXPECT_TRUE(f.has(key)) << key;
        const int number = int(f.num("No:"));
        // Any Type other than Asteroid is looked up among the TNO records.
        const bool tno = lineValue("Type: " + f.text("Type:")) != "Asteroid";
        EXPECT_NE(findNumber(tno ? tnos() : asteroids(), number), nullptr)
            << "number not in the element file of its class";
        const std::string bodyName = lineValue("Name: " + f.text("Name:"));
        EXPECT_EQ(bodyName.find('.'), std::string::npos);
        EXPECT_EQ(f.nums("Size:").size(), 3u);
        // the mean motion may carry the secular rates of mean elements (Pluto), hence 1e-3
        EXPECT_NEAR(semiMajorAxisOf(float(f.num("n:"))), f.num("a:"), 1e-3 * f.num("a:"));
        // Kept by number for the named cases below. A later file with the same number replaces the
        // earlier one.
        byNumber[number] = f;
    }
    struct Case {
        int number;
        const char* name;
        const char* type;
        int dwarf;
    };
    const Case cases[]
        = { { 1, "Ceres", "Asteroid", 1 }, { 136199, "Eris", "TNO", 1 }, { 136108, "Haumea", "TNO", 1 },
              { 136472, "Makemake", "TNO", 1 }, { 90377, "Sedna", "TNO", 0 }, { 50000, "Quaoar", "TNO", 0 },
              { 90482, "Orcus", "TNO", 0 }, { 20000, "Varuna", "TNO", 0 }, { 134340, "", "TNO", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // ASSERT stops before byNumber[...] could insert an empty entry for a missing body.
        ASSERT_TRUE(byNumber.count(c.number));
        const auto& f = byNumber[c.number];
        EXPECT_EQ(lineValue("Name: " + f.text("Name:")), c.name);
        EXPECT_EQ(lineValue("Type: " + f.text("Type:")), c.type);
        EXPECT_EQ(int(f.num("DwarfPlanet:")), c.dwarf);
        EXPECT_GT(f.nums("Size:")[0], 100.0);
    }
}

TEST(MinorBodyData, CometTableFollowsItsColumns)
{
    const auto lines = skydata::readLines(skydata::dataPath("comets.dat"));
    EXPECT_EQ(lines.size(), 778u);
    std::set<std::string> names;
    for (const auto& line : lines) {
        SCOPED_TRACE(line);
        const auto r = parseCometLine(line);
        // The ASSERT stops at the first line that does not parse, and SCOPED_TRACE prints that
        // line's text.
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->name.empty());
        EXPECT_EQ(r->name.find('.'), std::string::npos);
        // For an all-blank tail find_first_not_of returns npos, which also passes. parseCometLine
        // has already required 109 characters.
        EXPECT_GE(line.find_first_not_of(' ', 39), 48u) << "columns 39-47 are blank";
        EXPECT_GT(r->q, 0);
        EXPECT_GE(r->e, 0);
        EXPECT_GE(r->i, 0);
        EXPECT_LE(r->i, 180);
        EXPECT_GE(r->month, 1);
        EXPECT_LE(r->month, 12);
        EXPECT_GE(r->day, 1);
        EXPECT_LE(r->day, 31);
        EXPECT_GE(r->fraction, 0);
        EXPECT_LT(r->fraction, 1);
        names.insert(r->name);
    }
    EXPECT_TRUE(names.count("Encke") == 0) << "comets with an orbit file stay out of the table";
    EXPECT_TRUE(names.count("Biela"));
    EXPECT_TRUE(names.count("Faye"));
}

TEST(MinorBodyData, CometOrbitFilesHoldKnownPerihelia)
{
    const auto files = folderFiles("data/orbits/comets");
    ASSERT_GE(files.size(), 10u);
    // The table names are gathered first so that each orbit file can be checked against them.
    std::set<std::string> tableNames;
    for (const auto& line : skydata::readLines(skydata::dataPath("comets.dat")))
        if (const auto r = parseCometLine(line))
            tableNames.insert(r->name);
    ASSERT_FALSE(tableNames.empty());
    std::map<std::string, KeywordFile> byName;
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(file.find('_'), std::string::npos);
        const auto f = readKeywordFile(runtimePath("data/orbits/comets/" + file));
        for (const char* key :
            { "Name:", "DisplayName:", "Tp:", "q:", "e:", "a:", "w:", "node:", "i:", "Size:" })
            EXPECT_TRUE(f.has(key)) << key;
        const std::string name = lineValue("Name: " + f.text("Name:"));
        EXPECT_EQ(name.find('.'), std::string::npos);
        // Checking this first rules out the division by zero in the next check.
        EXPECT_NE(f.num("e:"), 1.0) << "a parabola has no semi-major axis for the reader";
        // a = q / |1 - e|; the absolute value keeps a positive for a hyperbola. q 0.586 and e
        // 0.9671 give 0.586 / 0.0329, about 17.81 AU, matched to a millionth of a.
        EXPECT_NEAR(f.num("a:"), f.num("q:") / std::fabs(1 - f.num("e:")), 1e-6 * f.num("a:"));
        EXPECT_TRUE(byName.emplace(name, f).second) << "name twice";
        // the folder is read after the table, and a comet of the same name would be replaced
        EXPECT_EQ(tableNames.count(name), 0u) << name << " is also a name of comets.dat";
    }
    struct Case {
        const char* name;
        double perihelionJd; // observed perihelion passage
        double toleranceDays; // the files hold osculating elements of a later epoch
        double q, e;
    };
    const Case cases[] = {
        { "Halley", 2446470.96, 5.0, 0.5860, 0.9671 }, // 1986 Feb 9
        { "Hale-Bopp", 2450539.64, 2.0, 0.9141, 0.9951 }, // 1997 Apr 1
        { "Encke", 2457822.5, 30.0, 0.3359, 0.8483 }, // 2017 Mar 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(byName.count(c.name));
        const auto& f = byName[c.name];
        const std::string tp = lineValue("Tp: " + f.text("Tp:"));
        int y = 0, m = 0, d = 0;
        ASSERT_EQ(std::sscanf(tp.c_str(), "%4d%2d%2d", &y, &m, &d), 3);
        const size_t dot = tp.find('.');
        // A Tp without a dot counts as midnight. With one, the decimal part becomes the day
        // fraction.
        const double fraction = dot == std::string::npos ? 0.0 : std::strtod(tp.c_str() + dot, nullptr);
        // For a Tp of 19860209.46 this is the Julian day of midnight, 2446470.5, plus 0.46, which
        // gives Halley's 2446470.96.
        const double jd = julianDayFromDate(y, m, d, 0, 0, 0) + fraction;
        EXPECT_NEAR(jd, c.perihelionJd, c.toleranceDays);
        EXPECT_NEAR(f.num("q:"), c.q, 5e-3);
        EXPECT_NEAR(f.num("e:"), c.e, 1e-3);
    }
}
