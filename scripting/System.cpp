/*
 * Implements the System container over the core's display options and the main window. Each
 * overlay getter reads a field of displayOptions(), and each overlay setter hands the current
 * value, the new one and the assignment to changeAndRedraw. The font scale and full screen do
 * their own comparison. openDocument checks a path with isSafeDocument (file kind, executable bit,
 * desktop suffix, and MIME type by extension and by content), makes an absolute file URL, and
 * gives it to the installed opener or else to QDesktopServices::openUrl.
 */
#include <scripting/System.h>

#include <core/host/ShellServices.h>
#include <core/model/DisplayOptions.h>
#include <foundation/Cp932.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <cmath>

namespace vln {

namespace {

// A function-local static, made on first call and shared by every System object; it stays empty
// until setDocumentOpener installs a function.
System::DocumentOpener& documentOpener()
{
    static System::DocumentOpener opener;
    return opener;
}

// Types that run code when "opened": programs, libraries, scripts, desktop entries, installers.
constexpr const char* refusedTypes[] = {
    "application/x-executable",
    "application/x-pie-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/x-msi",
    "application/x-ms-shortcut",
    "application/x-bat",
    "application/vnd.microsoft.portable-executable",
    "application/x-java-archive",
    "application/x-perl",
    "application/x-ruby",
    "application/javascript",
    "text/x-python",
    "text/x-python3",
    "application/x-python-code",
    "application/x-deb",
    "application/x-rpm",
    "application/vnd.appimage",
    "application/x-iso9660-appimage",
    "application/vnd.flatpak",
    "application/x-csh",
};

bool isRefusedType(const QMimeType& type)
{
    // QMimeType::inherits also holds for the type itself and for any subtype of a listed name, so
    // one entry covers the types derived from it.
    for (const char* name : refusedTypes) {
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    }
    return false;
}

} // namespace

bool isSafeDocument(const std::string& path)
{
    if (path.empty())
        return false;
    const QFileInfo info(cp932ToQString(path));
    // A directory or a missing path fails here before any type lookup, and the executable bit
    // refuses a file whatever its type.
    if (!info.exists() || !info.isFile() || !info.isReadable() || info.isExecutable())
        return false;
    // The suffix test ignores case, so "Start.DESKTOP" is refused as well.
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return false;
    QMimeDatabase types;
    // Both by name and by content: a renamed program is still a program.
    return !isRefusedType(types.mimeTypeForFile(info, QMimeDatabase::MatchExtension))
        && !isRefusedType(types.mimeTypeForFile(info, QMimeDatabase::MatchContent));
}

std::string System::getState()
{
    std::string text;
    appendStateLine(text, "System.fontScale = %g;", static_cast<double>(getFontScale()));
    appendStateLine(text, "System.FPSInfo = %s;", boolText(getFPSInfo()));
    return text;
}

float System::getFontScale() const
{
    return displayOptions().screenFontScale;
}

void System::setFontScale(float scale)
{
    // An equal scale makes no core call. Otherwise a redraw follows only when ::setFontScale takes
    // the value, so a refused 0 or NaN requests none; NaN compares unequal to everything and so
    // always reaches the core.
    if (scale != getFontScale() && ::setFontScale(scale))
        requestContainerRedraw();
}

void System::setPronunciation(bool on)
{
    changeAndRedraw(m_pronunciation, on, [&] { m_pronunciation = on; });
}

bool System::getFPSInfo() const
{
    return displayOptions().fpsInfoVisible;
}

void System::setFPSInfo(bool on)
{
    changeAndRedraw(getFPSInfo(), on, [&] { displayOptions().fpsInfoVisible = on; });
}

bool System::getApplicationInfo() const
{
    return displayOptions().applicationInfoVisible;
}

void System::setApplicationInfo(bool on)
{
    changeAndRedraw(getApplicationInfo(), on, [&] { setApplicationInfoVisible(on); });
}

bool System::getVersionInfo() const
{
    return displayOptions().versionInfoVisible;
}

void System::setVersionInfo(bool on)
{
    changeAndRedraw(getVersionInfo(), on, [&] { setVersionInfoVisible(on); });
}

bool System::getDebugInfo() const
{
    return displayOptions().debugInfoVisible;
}

void System::setDebugInfo(bool on)
{
    changeAndRedraw(getDebugInfo(), on, [&] { setDebugInfoVisible(on); });
}

bool System::getFullScreen() const
{
    return isMainWindowFullScreen();
}

void System::setFullScreen(bool on)
{
    if (on != getFullScreen())
        setMainWindowFullScreen(on);
}

void System::toggleFullScreen()
{
    setMainWindowFullScreen(!getFullScreen());
}

bool System::openDocument(const std::string& path)
{
    if (!isSafeDocument(path))
        return false;
    // QFileInfo resolves a relative path against the current directory first, so the URL is always
    // an absolute file URL.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(cp932ToQString(path)).absoluteFilePath());
    const DocumentOpener& opener = documentOpener();
    // The result is the opener's own return, so an installed opener decides what openDocument
    // reports.
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

void System::setDocumentOpener(DocumentOpener opener)
{
    documentOpener() = std::move(opener);
}

} // namespace vln
