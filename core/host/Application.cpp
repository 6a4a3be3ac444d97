/*
 * Maps the [System] Language setting to the suffix of translation files, and checks that a suffix
 * is made only of characters allowed in a file name.
 */
#include <core/host/Application.h>

#include <cctype>

std::string languageSuffix(const std::string& language, const std::string& localeName)
{
    if (language == "English")
        return "";
    if (language == "Japanese" || language == "Japanese_Ruby")
        return "_jp";
    if (language == "Default") {
        // Only the last two letters of the locale name are kept and lowered, so "ja_JP" gives
        // "_jp".
        std::string letters = localeName.size() > 2 ? localeName.substr(localeName.size() - 2) : localeName;
        for (char& c : letters)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return "_" + letters;
    }
    return "_" + language;
}

bool isFileNameSuffix(const std::string& suffix)
{
    for (char c : suffix) {
        // The cast to unsigned char stops CP932 bytes above 127 from reaching isalnum as negative
        // values; such bytes make the suffix refused.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    }
    return true;
}
