/*
 * Translates a scene literal with Qt and returns it as CP932 bytes.
 */
#include <solarsystem/SceneText.h>

#include <foundation/Cp932.h>

#include <QCoreApplication>

std::string sceneText(const char* context, const char* sourceText)
{
    return qStringToCp932(QCoreApplication::translate(context, sourceText));
}
