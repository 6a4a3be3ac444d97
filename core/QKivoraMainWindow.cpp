/*
 * The main window: it builds the OpenGL view as its central widget, creates optional tool windows
 * through a factory, and keeps its own and the tools' geometry in an INI settings file. The global
 * mainWindow pointer and the place-window hooks give other code access to this instance, and the
 * destructor withdraws both only while this instance is still the registered one. A tool is null
 * when no factory is installed or the factory returns none, so every helper checks for null. The
 * main window's geometry is restored during construction, but the tools' geometry only after the
 * view emits initialized. Closing asks the script editor to save, writes all geometry, closes the
 * tools, saves favorites and stops a running script.
 */
#include <core/QKivoraMainWindow.h>

#include "ui_QKivoraMainWindow.h"

#include <core/Application.h>
#include <core/CameraTarget.h>
#include <core/QKivoraWidget.h>
#include <core/Resources.h>
#include <core/SceneStateFiles.h>
#include <core/Script.h>
#include <core/ToolWindows.h>

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QSurfaceFormat>
#include <QToolBar>

QKivoraMainWindow* mainWindow = nullptr;

namespace {

// Relative paths, resolved against the working directory.
constexpr const char* favoritesFile = "favorites.xml";
constexpr const char* stateFolder = "./state/";

const QPoint mainDefaultPos(16, 16);
const QSize mainDefaultSize(800, 600);

struct ToolDefault {
    QPoint pos;
    QSize size;
};
// Default geometry used both by the first restore and by resetWindows.
const ToolDefault timeDefault { { 832, 456 }, { 240, 180 } };
const ToolDefault placeDefault { { 832, 456 }, { 240, 180 } };
const ToolDefault targetDefault { { 832, 16 }, { 240, 400 } };
const ToolDefault editorDefault { { 832, 16 }, { 320, 240 } };
const ToolDefault browserDefault { { 832, 16 }, { 320, 600 } };
const ToolDefault optionDefault { { 832, 16 }, { 320, 240 } };

// Applies the defaults without reading any saved settings.
void place(ToolWindow* tool, const ToolDefault& layout)
{
    if (!tool)
        return;
    tool->widget()->move(layout.pos);
    tool->widget()->resize(layout.size);
}

void restore(ToolWindow* tool, const ToolDefault& layout)
{
    if (tool)
        tool->readWindowSettings(layout.pos, layout.size, false);
}

void save(ToolWindow* tool)
{
    if (tool)
        tool->writeWindowSettings();
}

void closeTool(ToolWindow* tool)
{
    if (tool)
        tool->widget()->close();
}

} // namespace

QKivoraMainWindow::QKivoraMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_form(std::make_unique<Ui::QKivoraMainWindow>())
{
    m_form->setupUi(this);
    resize(size().expandedTo(minimumSizeHint()));
    mainWindow = this;
    // The lambdas capture this; the destructor clears the hooks before the window goes away.
    setPlaceWindowHooks([this] { refreshPlaceSetting(); }, [this] { selectCurrentPlace(); });

    initKivoraResources();
    QIcon icon;
    for (const char* name : { ":/kivoraQt/res/rurizivoda_icon48.png", ":/kivoraQt/res/rurizivoda_icon32.png",
             ":/kivoraQt/res/rurizivoda_icon24.png", ":/kivoraQt/res/rurizivoda_icon16.png" })
        icon.addFile(QString::fromLatin1(name));
    setWindowIcon(icon);
    setContextMenuPolicy(Qt::NoContextMenu);

    // The view gets a 32-bit depth buffer (24 is what most drivers give). The entry point already
    // asks for it before the application object exists, which context sharing prefers.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // The default format is replaced only when its depth differs, keeping any other format
    // settings.
    if (format.depthBufferSize() != 32) {
        format.setDepthBufferSize(32);
        QSurfaceFormat::setDefaultFormat(format);
    }

    m_view = new QKivoraWidget(this);
    setCentralWidget(m_view);

    if (ToolWindowFactory* factory = toolWindowFactory()) {
        m_timeSetting = factory->createTimeSetting(this);
        m_placeSetting = factory->createPlaceSetting(this);
        m_targetBrowser = factory->createTargetBrowser(this);
        m_scriptEditor = factory->createScriptEditor(this);
        m_uiBrowser = factory->createUIBrowser(this);
        if (m_uiBrowser) {
            const QString favorites = QString::fromLatin1(favoritesFile);
            // True when the file exists but could not be loaded, so closing will not overwrite it
            // with the browser's empty list.
            m_keepFavoritesFile = !m_uiBrowser->loadFavorites(favorites) && QFileInfo::exists(favorites);
        }
        m_optionSetting = factory->createOptionSetting(this);
    }

    // Tool geometry waits for this signal; see kivoraInitialized.
    connect(m_view, &QKivoraWidget::initialized, this, &QKivoraMainWindow::kivoraInitialized);

    QSettings settings(QString::fromLatin1(windowSettingsFile), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("MainWindow"));
    // Missing keys fall back to the defaults above.
    move(settings.value(QStringLiteral("pos"), mainDefaultPos).toPoint());
    resize(settings.value(QStringLiteral("size"), mainDefaultSize).toSize());
    settings.endGroup();

    setWindowTitle(QStringLiteral("%1 %2").arg(
        QString::fromLatin1(applicationName), QString::fromLatin1(applicationVersion)));
}

QKivoraMainWindow::~QKivoraMainWindow()
{
    // Another window may have registered since then; its registration is left alone.
    if (mainWindow == this) {
        mainWindow = nullptr;
        setPlaceWindowHooks(nullptr, nullptr);
    }
}

void QKivoraMainWindow::kivoraInitialized()
{
    restore(m_timeSetting, timeDefault);
    restore(m_placeSetting, placeDefault);
    // The target browser is refreshed before its geometry is restored.
    if (m_targetBrowser)
        m_targetBrowser->refresh();
    restore(m_targetBrowser, targetDefault);
    restore(m_scriptEditor, editorDefault);
    restore(m_uiBrowser, browserDefault);
    restore(m_optionSetting, optionDefault);
}

bool QKivoraMainWindow::event(QEvent* event)
{
    // The view can take keyboard focus only while this window is active.
    if (event->type() == QEvent::WindowActivate)
        m_view->setFocusPolicy(Qt::StrongFocus);
    else if (event->type() == QEvent::WindowDeactivate)
        m_view->setFocusPolicy(Qt::NoFocus);
    return QMainWindow::event(event);
}

void QKivoraMainWindow::closeEvent(QCloseEvent* event)
{
    if (m_scriptEditor) {
        // A refused save cancels the whole close before any settings are written.
        if (!m_scriptEditor->maybeSave()) {
            event->ignore();
            return;
        }
        m_scriptEditor->clearModified();
    }

    {
        // Scoped so the settings object is destroyed, and flushed, before the tools write their
        // own settings.
        QSettings settings(QString::fromLatin1(windowSettingsFile), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("MainWindow"));
        settings.setValue(QStringLiteral("pos"), pos());
        settings.setValue(QStringLiteral("size"), size());
        settings.endGroup();
    }
    save(m_timeSetting);
    save(m_placeSetting);
    save(m_targetBrowser);
    save(m_uiBrowser);
    save(m_scriptEditor);
    save(m_optionSetting);

    if (m_scriptEditor) {
        // The editor is closed before its script output is hidden.
        closeTool(m_scriptEditor);
        m_scriptEditor->hideScriptOutput();
    }
    closeTool(m_timeSetting);
    closeTool(m_placeSetting);
    closeTool(m_targetBrowser);
    if (m_uiBrowser) {
        // Cleared first; favorites are not saved when an unreadable file was found at start-up.
        m_uiBrowser->clearBrowser();
        const QString favorites = QString::fromLatin1(favoritesFile);
        if (!m_keepFavoritesFile && !m_uiBrowser->saveFavorites(favorites))
            warn(tr("Could not save the favorites to %1.").arg(favorites));
        closeTool(m_uiBrowser);
    }
    closeTool(m_optionSetting);

    // The window closes: a script waiting in a nested loop stops, so the event loop can end.
    m_view->setClosing();
    if (Script::exists())
        Script::instance()->abort();
    event->accept();
}

void QKivoraMainWindow::warn(const QString& text)
{
    QMessageBox::warning(this, windowTitle(), text);
}

void QKivoraMainWindow::showTool(ToolWindow* tool)
{
    if (tool)
        tool->widget()->show();
}

void QKivoraMainWindow::hideTool(ToolWindow* tool)
{
    if (tool)
        tool->widget()->hide();
}

bool QKivoraMainWindow::isToolVisible(const ToolWindow* tool)
{
    // widget() is called through a const_cast to reach it from a const pointer.
    return tool && const_cast<ToolWindow*>(tool)->widget()->isVisible();
}

void QKivoraMainWindow::showTimeSetting()
{
    // Refreshed before showing, so it opens with current values.
    if (m_timeSetting)
        m_timeSetting->refresh();
    showTool(m_timeSetting);
}

void QKivoraMainWindow::hideTimeSetting()
{
    hideTool(m_timeSetting);
}

bool QKivoraMainWindow::isTimeSettingVisible() const
{
    return isToolVisible(m_timeSetting);
}

void QKivoraMainWindow::showPlaceSetting()
{
    if (m_placeSetting)
        m_placeSetting->refresh();
    showTool(m_placeSetting);
}

void QKivoraMainWindow::hidePlaceSetting()
{
    hideTool(m_placeSetting);
}

bool QKivoraMainWindow::isPlaceSettingVisible() const
{
    return isToolVisible(m_placeSetting);
}

void QKivoraMainWindow::showTargetBrowser()
{
    showTool(m_targetBrowser);
}

void QKivoraMainWindow::hideTargetBrowser()
{
    hideTool(m_targetBrowser);
}

bool QKivoraMainWindow::isTargetBrowserVisible() const
{
    return isToolVisible(m_targetBrowser);
}

void QKivoraMainWindow::showScriptEditor()
{
    showTool(m_scriptEditor);
}

void QKivoraMainWindow::hideScriptEditor()
{
    hideTool(m_scriptEditor);
}

bool QKivoraMainWindow::isScriptEditorVisible() const
{
    return isToolVisible(m_scriptEditor);
}

void QKivoraMainWindow::showUIBrowser()
{
    showTool(m_uiBrowser);
}

void QKivoraMainWindow::hideUIBrowser()
{
    hideTool(m_uiBrowser);
}

bool QKivoraMainWindow::isUIBrowserVisible() const
{
    return isToolVisible(m_uiBrowser);
}

void QKivoraMainWindow::showOptionSetting()
{
    if (m_optionSetting)
        m_optionSetting->updateFromState();
    showTool(m_optionSetting);
}

void QKivoraMainWindow::hideOptionSetting()
{
    hideTool(m_optionSetting);
}

bool QKivoraMainWindow::isOptionSettingVisible() const
{
    return isToolVisible(m_optionSetting);
}

void QKivoraMainWindow::resetWindows()
{
    move(mainDefaultPos);
    resize(mainDefaultSize);
    place(m_timeSetting, timeDefault);
    place(m_placeSetting, placeDefault);
    place(m_targetBrowser, targetDefault);
    place(m_scriptEditor, editorDefault);
    if (m_scriptEditor) {
        if (QWidget* console = m_scriptEditor->scriptOutputWindow()) {
            const QWidget* editor = m_scriptEditor->widget();
            // The console goes 40 px below the editor, using the position place just gave the
            // editor.
            console->move(editor->x(), editor->y() + editor->height() + 40);
            console->resize(320, 240);
        }
    }
    place(m_uiBrowser, browserDefault);
    place(m_optionSetting, optionDefault);
}

void QKivoraMainWindow::aboutDialog()
{
    QMessageBox::about(this, tr("About %1").arg(QString::fromLatin1(applicationName)), aboutText());
}

QString QKivoraMainWindow::saveViewImage(const QString& fileName)
{
    QString name = fileName;
    // .png is added only when there is no suffix, so a.jpg stays JPEG, since QImage::save picks
    // the format from the suffix.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".png");
    const QImage frame = m_view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // An empty string signals failure to the caller.
    return frame.save(name) ? name : QString();
}

void QKivoraMainWindow::saveImageDialog()
{
    const QString name = QFileDialog::getSaveFileName(
        this, tr("Save as image"), QString(), tr("Images (%1)").arg(QStringLiteral("*.png *.bmp *.jpg")));
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    if (saveViewImage(name).isEmpty())
        warn(tr("Could not save the image to %1.").arg(name));
}

void QKivoraMainWindow::openStateDialog()
{
    const QString name = QFileDialog::getOpenFileName(this, QString(), QString::fromLatin1(stateFolder));
    if (name.isEmpty())
        return;
    if (SceneStateFiles* files = sceneStateFiles())
        files->loadFile(QFile::encodeName(name).toStdString());
}

void QKivoraMainWindow::saveStateDialog()
{
    const QString name = QFileDialog::getSaveFileName(this, QString(), QString::fromLatin1(stateFolder));
    if (name.isEmpty())
        return;
    SceneStateFiles* files = sceneStateFiles();
    if (!files || !files->saveFile(QFile::encodeName(name).toStdString()))
        warn(tr("Could not save the scene state to %1.").arg(name));
}

void QKivoraMainWindow::addToolBar(QToolBar* toolBar)
{
    if (!toolBar)
        return;
    // A QPointer turns null when the toolbar is deleted, so setFullScreen skips it.
    m_toolBars.append(QPointer<QToolBar>(toolBar));
    QMainWindow::addToolBar(toolBar);
}

void QKivoraMainWindow::setFullScreen(bool on)
{
    for (const QPointer<QToolBar>& toolBar : std::as_const(m_toolBars)) {
        if (toolBar)
            toolBar->setVisible(!on);
    }
    statusBar()->setVisible(!on);
    menuBar()->setVisible(!on);
    if (on)
        showFullScreen();
    else
        showNormal();
}

void QKivoraMainWindow::refreshPlaceSetting()
{
    // Hidden place windows are not refreshed; showPlaceSetting refreshes on show.
    if (isPlaceSettingVisible())
        m_placeSetting->refresh();
}

void QKivoraMainWindow::selectCurrentPlace()
{
    if (isPlaceSettingVisible())
        m_placeSetting->selectCurrentPlace();
}
