/*
 * Checks, case by case, the suffix languageSuffix builds from a language setting and a locale, and
 * whether isFileNameSuffix accepts that suffix in a translation file name.
 */
#include <core/host/Application.h>

#include <gtest/gtest.h>

namespace {

TEST(Application, LanguageSuffix)
{
    // Per the rows, English gives no suffix, both Japanese settings give _jp, Default takes the
    // locale's part after the underscore (or the whole locale) in lower case, and any other
    // language is appended as written after an underscore.
    struct Case {
        const char* language;
        const char* locale;
        const char* suffix;
        bool fileName; // usable in a translation file name
    } cases[] = {
        { "English", "ja_JP", "", true },
        { "Japanese", "en_US", "_jp", true },
        { "Japanese_Ruby", "en_US", "_jp", true },
        { "Default", "en_US", "_us", true },
        { "Default", "ja_JP", "_jp", true },
        { "Default", "C", "_c", true },
        { "english", "en_US", "_english", true }, // exact comparison
        { "de-CH", "en_US", "_de-CH", true },
        { "it's", "en_US", "_it's", false },
        { "../x", "en_US", "_../x", false },
    };
    for (const Case& c : cases) {
        // The suffix just computed feeds isFileNameSuffix, so a wrong suffix fails both
        // expectations; the printed language names the failing row.
        const std::string suffix = languageSuffix(c.language, c.locale);
        EXPECT_EQ(suffix, c.suffix) << c.language << " " << c.locale;
        EXPECT_EQ(isFileNameSuffix(suffix), c.fileName) << c.language;
    }
}

} // namespace
