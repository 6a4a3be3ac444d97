// Star label texts, selection marks with the script that restores them, and information texts.

#include <deepsky/StarCatalog.h>

#include "StarFixtures.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/model/DeepSkyFlags.h>
#include <foundation/Cp932.h>
#include <foundation/StarDesignation.h>

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace startest;

namespace {

// These are the two-byte letters the labels should contain for Bayer indexes 0, 2 and 15, as the
// records below use them.
constexpr const char* kAlpha = "\x83\xbf";
constexpr const char* kGamma = "\x83\xc1";
constexpr const char* kPi = "\x83\xce";

// The name label of the star with the HIP number, as the catalogue's last rebuild made it.
const char* nameLabel(const StarCatalog& c, int32_t hip)
{
    // labelsOf takes a catalogue index, so the HIP number is looked up first.
    return c.labelsOf(c.indexByHip(hip)).nameLabel;
}

// The helper takes the fields in HipLine order and passes them to setDesignation with the
// constellation first. The record holds only the HIP number and the designation.
StarRecord star(int32_t hip, int16_t flamsteed, uint8_t bayer, int8_t superscript, uint8_t constellation,
    char component = ' ')
{
    StarRecord s;
    s.hip = hip;
    s.setDesignation(constellation, bayer, superscript, flamsteed, component);
    return s;
}

TEST(StarLabels, BitsAndRecordGiveTheExactTexts)
{
    // As in the HipLine defaults, 255 means no Bayer letter or constellation, and -1 no Flamsteed
    // number or superscript.
    const uint8_t cyg = 57, cma = 11, ori = 16, cen = 31;
    const StarRecord cyg61 = star(104214, 61, 255, -1, cyg);
    const StarRecord sirius = star(32349, 9, 0, -1, cma);
    const StarRecord pi1Ori = star(22449, 1, 15, 1, ori);
    const StarRecord rigil = star(71683, -1, 0, -1, cen, 'A');
    const StarRecord plain = star(5, -1, 255, -1, 255);
    const StarRecord gammaAlone = star(7, -1, 2, -1, 255);
    // Bayer 30 and constellation 100 lie outside the letters and constellations the labels know.
    // The expected texts show the HIP number alone, or an empty abbreviation.
    const StarRecord badLetter = star(8, -1, 30, -1, cma);
    const StarRecord badConstellation = star(9, 5, 255, -1, 100);
    const StarNameRecord siriusName { 32349, '*', "Sirius", "Sirius" };
    const StarNameRecord unselectedName { 32349, ' ', "Sirius", "Sirius" };
    const StarNameRecord gammaName { 7, ' ', "Gamma", "Gamma display" };

    const uint8_t bf = STAR_BAYER_LABELS | STAR_FLAMSTEED_LABELS;
    const uint8_t all = STAR_LABELS | bf | STAR_HIP_LABELS;
    struct Case {
        const char* what;
        const StarRecord& star;
        const StarNameRecord* name;
        uint8_t bits, constellationBits;
        std::string nameLabel, designationLabel;
    } cases[] = {
        { "61 Cyg", cyg61, nullptr, bf, 0, "", "61 Cyg" },
        { "61 Cyg within boundaries", cyg61, nullptr, bf, CONSTELLATION_BOUNDS, "", "61 " },
        { "Sirius with number", sirius, &siriusName, bf | STAR_HIP_LABELS, 0, "",
            std::string("9") + kAlpha + "CMa:32349" },
        { "Sirius, all", sirius, &siriusName, all, CONSTELLATION_LINES, "Sirius",
            std::string("9") + kAlpha + "CMa:32349" },
        { "names only", sirius, &siriusName, STAR_LABELS, 0, "Sirius", "" },
        { "selected names, selected", sirius, &siriusName, STAR_LABELS | STAR_SELECTED_LABELS, 0, "Sirius",
            "" },
        { "selected names, not selected", sirius, &unselectedName, STAR_LABELS | STAR_SELECTED_LABELS, 0, "",
            "" },
        { "Bayer only", sirius, nullptr, STAR_BAYER_LABELS, 0, "", std::string(kAlpha) + "CMa" },
        { "Flamsteed only", sirius, nullptr, STAR_FLAMSTEED_LABELS, 0, "", "9 CMa" },
        { "superscript", pi1Ori, nullptr, STAR_BAYER_LABELS, 0, "", std::string(kPi) + "^1Ori" },
        { "superscript and number", pi1Ori, nullptr, bf, CONSTELLATION_BOUNDS, "",
            std::string("1") + kPi + "^1" },
        { "component", rigil, nullptr, STAR_BAYER_LABELS, 0, "", std::string(kAlpha) + "CenA" },
        { "component and number", rigil, nullptr, all, 0, "", std::string(kAlpha) + "CenA:71683" },
        { "HIP only, unnamed", plain, nullptr, STAR_HIP_LABELS, 0, "", "5" },
        { "HIP only, named", sirius, &siriusName, STAR_HIP_LABELS, 0, "", "32349" },
        { "nothing to show", plain, nullptr, STAR_LABELS | bf, 0, "", "" },
        // A designated star without constellation: no label unless named or numbered, and then an
        // empty abbreviation.
        { "no constellation", gammaAlone, nullptr, bf, 0, "", "" },
        { "no constellation, numbered", gammaAlone, nullptr, bf | STAR_HIP_LABELS, 0, "",
            std::string(kGamma) + ":7" },
        { "no constellation, named", gammaAlone, &gammaName, STAR_LABELS | bf, 0, "Gamma display", kGamma },
        { "letter beyond omega", badLetter, nullptr, all, 0, "", "8" },
        { "constellation beyond 87", badConstellation, nullptr, all, 0, "", "5 :9" },
    };
    // The expected designations read Flamsteed number, Bayer letter, ^superscript, constellation
    // (dropped under CONSTELLATION_BOUNDS but not CONSTELLATION_LINES), component, then ':' and
    // the HIP number. The buffers start as "stale", so every case must write both labels, even
    // when empty.
    for (const auto& c : cases) {
        StarLabelBuffers s;
        std::strcpy(s.nameLabel, "stale");
        std::strcpy(s.designationLabel, "stale");
        c.star.buildLabels(c.bits, c.constellationBits, c.name, s);
        EXPECT_EQ(std::string(s.nameLabel), c.nameLabel) << c.what;
        EXPECT_EQ(std::string(s.designationLabel), c.designationLabel) << c.what;
    }
}

TEST(StarLabels, LongTextsAreBoundedNotOverrun)
{
    // A 35-byte Japanese display name (17 double-byte characters and one byte) fills the name label.
    std::string japanese;
    for (int i = 0; i < 17; ++i)
        japanese += "\x83\x41"; // katakana A
    japanese += "X";
    const StarNameRecord name { 1, ' ', "Long", japanese };
    // The record has Flamsteed 123, Bayer 0, superscript 127, constellation 0 and component Z. The
    // HIP number is then raised to the largest int32 to give the longest number.
    StarRecord r = star(1, 123, 0, 127, 0, 'Z');
    r.hip = 2147483647;
    StarLabelBuffers s;
    r.buildLabels(STAR_LABELS | STAR_BAYER_LABELS | STAR_FLAMSTEED_LABELS | STAR_HIP_LABELS, 0, &name, s);
    // All 35 bytes survive, so the name label holds at least that many.
    EXPECT_EQ(std::string(s.nameLabel), japanese);
    // "123" + alpha + "^127" + "And" + "Z" + ":2147483647" is cut to the label's 20 bytes.
    EXPECT_EQ(std::string(s.designationLabel), std::string("123") + kAlpha + "^127AndZ:214748");
}

// Catalogue with names: 100 selected, 200 twice, 300 without a star.
class StarSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Star 400 gets no name line, so it can never carry a mark.
        writeFile("hip.dat", hipFileBytes({ { .hip = 100 }, { .hip = 200 }, { .hip = 400 } }));
        writeFile("names.dat",
            nameLine(100, '*', "Hundred") + "\n" + nameLine(200, ' ', "Two hundred") + "\n"
                + nameLine(300, ' ', "Absent") + "\n" + nameLine(200, ' ', "Two hundred B") + "\n");
        load(catalog);
    }

    static void load(StarCatalog& c)
    {
        ASSERT_TRUE(c.load("hip.dat"));
        ASSERT_TRUE(c.loadNames("names.dat"));
        // With STAR_SELECTED_LABELS only marked names receive a name label.
        c.updateLabels(STAR_LABELS | STAR_SELECTED_LABELS, 0);
    }

    // There is one mark character per name line in file order, so the two lines for 200 show
    // separately.
    std::string marks() const
    {
        std::string m;
        for (int i = 0; i < catalog.nameCount(); ++i)
            m += catalog.nameRecordAt(i).mark;
        return m;
    }

    // Runs the select and deselect statements of a selection script on the catalogue.
    static void runScript(const std::string& script, StarCatalog& c)
    {
        // Each script line must be exactly one select or deselect statement. Anything else fails
        // the test.
        static const std::regex statement("Stars:(select|deselect)\\(\"([^\"]*)\"\\);");
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, statement)) << line;
            if (m[1] == "select")
                c.select(m[2].str());
            else
                c.deselect(m[2].str());
        }
    }

    kvtest::TemporaryWorkingDirectory folder;
    StarCatalog catalog;
};

TEST_F(StarSelection, SelectingShowsTheNameAtOnce)
{
    EXPECT_EQ(marks(), "*   ");
    EXPECT_STREQ(nameLabel(catalog, 100), "Hundred");
    EXPECT_STREQ(nameLabel(catalog, 200), "");
    // Selecting 200 marks both of its lines (positions 1 and 3). The label then shows the later
    // line's name.
    catalog.select("200");
    EXPECT_EQ(marks(), "** *");
    EXPECT_STREQ(nameLabel(catalog, 200), "Two hundred B");
    EXPECT_TRUE(catalog.isSelected(200));
    EXPECT_TRUE(catalog.isSelectedText("200"));

    // "All" clears every mark. The later select splits on whitespace and marks 300, although it
    // has no star.
    catalog.deselect("All");
    EXPECT_EQ(marks(), "    ");
    EXPECT_FALSE(catalog.anySelected());
    EXPECT_STREQ(nameLabel(catalog, 100), "");
    catalog.select("  300   100 ");
    EXPECT_EQ(marks(), "* * ");
    EXPECT_TRUE(catalog.isSelected(300)); // a name without a star is selected all the same
    // The label bits stay those last given to updateLabels, whatever select and deselect do.
    EXPECT_EQ(catalog.labelStarBits(), STAR_LABELS | STAR_SELECTED_LABELS);
}

TEST_F(StarSelection, PiecesThatAreNotNamedHipNumbersChangeNothing)
{
    // "all" and "ALL" are ignored while "All" works elsewhere. Signs, trailing letters, exponents,
    // 0, 999 (no name) and 400 (no name line) are ignored too.
    for (const char* text :
        { "", "   ", "all", "ALL", "abc", "100abc", "0", "-100", "+200", "999", "400", "1e2" }) {
        catalog.select(text);
        EXPECT_EQ(marks(), "*   ") << text;
        catalog.deselect(text);
        EXPECT_EQ(marks(), "*   ") << text;
        EXPECT_FALSE(catalog.isSelectedText(text)) << text;
    }
    EXPECT_TRUE(catalog.isSelectedText("100"));
    EXPECT_FALSE(catalog.isSelected(0));
    EXPECT_FALSE(catalog.isSelected(400)); // a star without a name has no mark
}

TEST_F(StarSelection, ScriptTakesTheShorterWayAndRestoresTheMarks)
{
    // Several HIP numbers in one statement are separated by spaces. Both lines of 200 are listed,
    // so its number appears twice.
    struct Case {
        const char* select;
        const char* deselect;
        std::string script;
    } cases[] = {
        { "", "", "Stars:deselect(\"All\");\nStars:select(\"100\");\n" },
        { "", "All", "Stars:deselect(\"All\");\n" },
        { "All", "", "Stars:select(\"All\");\n" },
        // Two of four selected: the select-all form.
        { "All", "200", "Stars:select(\"All\");\nStars:deselect(\"200 200\");\n" },
        { "All", "100 200", "Stars:deselect(\"All\");\nStars:select(\"300\");\n" },
    };
    for (const auto& c : cases) {
        // The cases share one catalogue, so each starts from the marks left by the one before.
        // After the first case only 100 is marked.
        catalog.select(c.select);
        catalog.deselect(c.deselect);
        const std::string script = catalog.selectionScript();
        EXPECT_EQ(script, c.script) << c.select << " / " << c.deselect;

        // The fresh catalogue starts fully selected, so the script must set every mark from the
        // opposite state.
        StarCatalog fresh;
        load(fresh);
        fresh.select("All");
        runScript(script, fresh);
        for (int i = 0; i < catalog.nameCount(); ++i)
            EXPECT_EQ(fresh.nameRecordAt(i).mark, catalog.nameRecordAt(i).mark) << script;
        // The labels are compared too, so the script's marks must also reach the name label of
        // 200.
        EXPECT_STREQ(nameLabel(fresh, 200), nameLabel(catalog, 200));
    }
}

TEST(StarLabelRebuild, EachRebuildGivesTheTextsOfItsBitsAlone)
{
    kvtest::TemporaryWorkingDirectory folder;
    // 10 named and designated, 20 designated, 30 neither.
    writeFile("hip.dat",
        hipFileBytes({ { .hip = 10, .flamsteed = 9, .bayer = 0, .constellation = 11 },
            { .hip = 20, .flamsteed = 61, .constellation = 57 }, { .hip = 30 } }));
    writeFile("names.dat", nameLine(10, ' ', "Ten") + "\n");
    StarCatalog c;
    ASSERT_TRUE(c.load("hip.dat"));
    ASSERT_TRUE(c.loadNames("names.dat"));

    const std::string alphaCMa = std::string("9") + kAlpha + "CMa";
    struct Step {
        uint8_t bits;
        std::string texts[3][2]; // name and designation label of each star
    } steps[] = {
        { STAR_LABELS | STAR_BAYER_LABELS | STAR_FLAMSTEED_LABELS,
            { { "Ten", alphaCMa }, { "", "61 Cyg" }, { "", "" } } },
        { STAR_LABELS, { { "Ten", "" }, { "", "" }, { "", "" } } },
        { STAR_HIP_LABELS, { { "", "10" }, { "", "20" }, { "", "30" } } },
        { 0, { { "", "" }, { "", "" }, { "", "" } } },
        { STAR_FLAMSTEED_LABELS, { { "", "9 CMa" }, { "", "61 Cyg" }, { "", "" } } },
    };
    for (const Step& step : steps) {
        // Each rebuild replaces every text. A bit dropped since the last step must leave its text
        // empty.
        c.updateLabels(step.bits, 0);
        for (int i = 0; i < 3; ++i) {
            const StarLabelTexts t = c.labelsOf(i);
            EXPECT_EQ(t.nameLabel, step.texts[i][0]) << int(step.bits) << " star " << i;
            EXPECT_EQ(t.designationLabel, step.texts[i][1]) << int(step.bits) << " star " << i;
        }
    }
    // Indexes below 0 or at the count give empty texts.
    EXPECT_TRUE(c.labelsOf(-1).empty());
    EXPECT_TRUE(c.labelsOf(3).empty());
    // Reading the stars again drops the texts of the stars read before.
    ASSERT_TRUE(c.load("hip.dat"));
    EXPECT_TRUE(c.labelsOf(0).empty());
    EXPECT_TRUE(c.labelsOf(1).empty());
}

TEST(StarSelectionData, SelectAllButSirius)
{
    StarCatalog c;
    // This reads the committed name file from the runtime data folder, not a fixture.
    ASSERT_TRUE(c.loadNames(runtimeData("star_names.dat")));
    c.select("All");
    c.deselect("32349");
    EXPECT_EQ(c.selectionScript(), "Stars:select(\"All\");\nStars:deselect(\"32349\");\n");
}

TEST(StarInformation, NameDesignationAndTypeLines)
{
    const StarRecord sirius = star(32349, 9, 0, -1, 11);
    const StarNameRecord name { 32349, ' ', "Sirius", "Sirius display" };
    // The lines are the display name, the designation (without a space after the Flamsteed number
    // when a Bayer letter follows), the type and the HIP number.
    EXPECT_EQ(sirius.informationText(&name),
        std::string("Sirius display\n9") + kAlpha + "CMa\nType: Fixed star\nHIP num.: 32349");
    // Component and boundaries play no part; a number alone reads "%d %s".
    EXPECT_EQ(star(71683, -1, 0, 1, 31, 'A').informationText(nullptr),
        std::string("71683\n") + kAlpha + "^1Cen\nType: Fixed star\nHIP num.: 71683");
    EXPECT_EQ(star(104214, 61, 255, -1, 57, 'A').informationText(nullptr),
        "104214\n61 Cyg\nType: Fixed star\nHIP num.: 104214");
    EXPECT_EQ(star(5, -1, 255, -1, 255).informationText(nullptr), "5\nType: Fixed star\nHIP num.: 5");

    // Through the catalogue, by HIP number; a number it does not hold gives the number and type.
    StarCatalog catalog;
    // An empty catalogue still builds the text from the number alone.
    EXPECT_EQ(catalog.informationText(424242), "424242\nType: Fixed star\nHIP num.: 424242");
}

TEST(StarInformation, TypeLinesAreTranslated)
{
    // argc and argv are static because QCoreApplication keeps references to them for its lifetime.
    // It is created only if no instance exists yet.
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = { arg0, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(KIVORA_RUNTIME_DIR "/translations/rurizivoda_jp.qm")));
    // The translator is removed before the comparison and before it goes out of scope, so no later
    // test runs with it installed.
    QCoreApplication::installTranslator(&translator);
    const std::string text = star(5, -1, 255, -1, 255).informationText(nullptr);
    QCoreApplication::removeTranslator(&translator);
    // The translated text comes back in CP932 and is converted to UTF-8 for the comparison.
    EXPECT_EQ(cp932ToUtf8(text), "5\n種類: 恒星\nHIP番号: 5");
}

} // namespace
