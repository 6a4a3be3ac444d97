/*
 * Translates through QCoreApplication::translate, then converts the QString result to CP932 bytes.
 */
#include <core/host/TranslatedText.h>

#include <foundation/Cp932.h>

#include <QCoreApplication>

std::string translatedText(const char* context, const char* source)
{
    return qStringToCp932(QCoreApplication::translate(context, source));
}
