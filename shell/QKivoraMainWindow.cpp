#include <shell/QKivoraMainWindow.h>

#include "ui_QKivoraMainWindow.h"

#include <core/host/Application.h>
#include <core/host/ConsoleLine.h>
#include <core/host/SceneStateFiles.h>
#include <core/host/Script.h>
#include <core/host/StartupSteps.h>
#include <foundation/Cp932.h>
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>
#include <foundation/qt/Boxes.h>
#include <scripting/widgets/ScriptMenus.h>
#include <scripting/widgets/WindowHost.h>
#include <shell/AppStartup.h>
#include <shell/QKivoraWidget.h>
#include <shell/Resources.h>
#include <shell/ToolWindows.h>
#include <shell/WindowSettings.h>

#include <QBuffer>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QStatusBar>
#include <QSurfaceFormat>
#include <QToolBar>

#include <cerrno>

QKivoraMainWindow* mainWindow = nullptr;

namespace {

constexpr const char* favoritesFile = "favorites.xml";
constexpr const char* stateFolder = "./state/";

const QString mainWindowGroup = QStringLiteral("MainWindow");
const QPoint mainDefaultPos(16, 16);
const QSize mainDefaultSize(800, 600);

// The tool windows made when first needed rather than with the main window.
bool madeWhenNeeded(ToolId id)
{
    return id == ToolId::TimeSetting;
}

// The main window as the scripts' window host.
class MainWindowHost : public WindowHost {
public:
    explicit MainWindowHost(QKivoraMainWindow& window)
        : m_window(window)
    {
    }

    void setToolVisible(ToolId id, bool on) override
    {
        if (on)
            m_window.show(id);
        else
            m_window.hide(id);
    }
    bool isToolVisible(ToolId id) const override { return m_window.isVisible(id); }

    void saveImageDialog() override { m_window.saveImageDialog(callerBoxRun()); }
    void openStateDialog() override { m_window.openStateDialog(callerBoxRun()); }
    void saveStateDialog() override { m_window.saveStateDialog(callerBoxRun()); }
    void resetWindows() override { m_window.resetWindows(); }
    void aboutDialog() override { m_window.aboutDialog(callerBoxRun()); }
    void closeWindow() override { m_window.close(); }
    void quitWithoutAsking() override { m_window.quitWithoutAsking(); }

    void openScript() override
    {
        if (ScriptEditorTool* editor = m_window.scriptEditorWindow())
            editor->openScript(callerBoxRun(), {});
    }
    void saveScriptAs() override
    {
        if (ScriptEditorTool* editor = m_window.scriptEditorWindow())
            editor->saveScriptAs(callerBoxRun(), {});
    }
    void clearScript() override
    {
        if (ScriptEditorTool* editor = m_window.scriptEditorWindow())
            editor->clearScript(callerBoxRun(), {});
    }
    void runScript() override
    {
        if (ScriptEditorTool* editor = m_window.scriptEditorWindow())
            editor->runScript();
    }

    void navigateUIBrowser(const QString& address) override
    {
        if (UIBrowserTool* browser = m_window.uiBrowser())
            browser->navigate(address);
    }
    QString uiBrowserUrl() const override
    {
        UIBrowserTool* browser = m_window.uiBrowser();
        return browser ? browser->locationUrl() : QString();
    }

    void addMenu(QMenu* menu) override { m_window.menuBar()->addMenu(menu); }
    void addToolBar(QToolBar* toolBar) override { m_window.addToolBar(toolBar); }

private:
    // How the boxes a script asks for run. The command of a menu or tool-bar entry the user chose
    // opens them and goes on: the user chose the box, and a script that waits meanwhile (a show)
    // must go on. Any other script's call waits until its box is closed.
    static BoxRun callerBoxRun() { return runsChosenCommand() ? BoxRun::Open : BoxRun::Hold; }

    QKivoraMainWindow& m_window;
};

} // namespace

QKivoraMainWindow::QKivoraMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_form(std::make_unique<Ui::QKivoraMainWindow>())
{
    m_form->setupUi(this);
    resize(size().expandedTo(minimumSizeHint()));
    mainWindow = this;
    // The window places as the file holds them now: this window and every tool window read them.
    WindowSettings& places = WindowSettings::loadProgram();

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
    if (format.depthBufferSize() != 32) {
        format.setDepthBufferSize(32);
        QSurfaceFormat::setDefaultFormat(format);
    }

    m_view = new QKivoraWidget(this);
    setCentralWidget(m_view);

    StartupStepTimer timer("tool windows");
    if (ToolWindowFactory* factory = toolWindowFactory()) {
        for (ToolId id : allTools) {
            if (madeWhenNeeded(id))
                continue;
            ToolWindow* window = factory->create(id, this);
            m_tools[static_cast<int>(id)] = window;
            if (id == ToolId::PlaceSetting)
                m_placeSetting = dynamic_cast<PlaceSettingWindow*>(window);
            else if (id == ToolId::ScriptEditor)
                m_scriptEditor = dynamic_cast<ScriptEditorTool*>(window);
            else if (id == ToolId::UIBrowser)
                m_uiBrowser = dynamic_cast<UIBrowserTool*>(window);
            // The favourites go into the UI browser before the option window is made.
            if (id == ToolId::UIBrowser && m_uiBrowser) {
                const QString favorites = QString::fromLatin1(favoritesFile);
                m_keepFavoritesFile = !m_uiBrowser->loadFavorites(favorites) && QFileInfo::exists(favorites);
            }
        }
    }

    connect(m_view, &QKivoraWidget::initialized, this, &QKivoraMainWindow::kivoraInitialized);

    move(places.point(mainWindowGroup, "pos", mainDefaultPos));
    resize(places.size(mainWindowGroup, "size", mainDefaultSize));
    keepOnScreen(this);
    places.setPoint(mainWindowGroup, "pos", pos(), WindowSettings::Value::Restored);
    places.setSize(mainWindowGroup, "size", size(), WindowSettings::Value::Restored);

    setWindowTitle(QStringLiteral("%1 %2").arg(
        QString::fromLatin1(applicationName), QString::fromLatin1(applicationVersion)));

    m_host = std::make_unique<MainWindowHost>(*this);
    installWindowHost(m_host.get());
}

QKivoraMainWindow::~QKivoraMainWindow()
{
    if (mainWindow == this)
        mainWindow = nullptr;
    if (&windowHost() == m_host.get())
        installWindowHost(nullptr);
}

void QKivoraMainWindow::kivoraInitialized()
{
    m_restored = true;
    for (ToolId id : allTools) {
        if (ToolWindow* window = madeTool(id))
            window->readWindowSettings();
        else if (madeWhenNeeded(id)
            && WindowSettings::program().flag(QString::fromLatin1(toolLayout(id).group), "shown", false))
            tool(id);
    }
}

ToolWindow* QKivoraMainWindow::tool(ToolId id)
{
    ToolWindow*& window = m_tools[static_cast<int>(id)];
    if (window || !madeWhenNeeded(id))
        return window;
    if (ToolWindowFactory* factory = toolWindowFactory())
        window = factory->create(id, this);
    if (window && m_restored)
        window->readWindowSettings();
    return window;
}

bool QKivoraMainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_view->setFocusPolicy(Qt::StrongFocus);
    else if (event->type() == QEvent::WindowDeactivate)
        m_view->setFocusPolicy(Qt::NoFocus);
    // Placed again as it is shown, with its frame where the window system frames it at once: the
    // frame, title bar included, wholly on its screen.
    else if (event->type() == QEvent::Show && !event->spontaneous()
        && !(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        keepOnScreen(this);
    return QMainWindow::event(event);
}

void QKivoraMainWindow::quitWithoutAsking()
{
    m_closingWithoutAsking = true;
    close();
    m_closingWithoutAsking = false;
}

void QKivoraMainWindow::closeEvent(QCloseEvent* event)
{
    if (m_scriptEditor) {
        if (m_closingWithoutAsking) {
            m_scriptEditor->keepUnsavedScript();
        } else if (!m_scriptEditor->mayClose(this)) {
            // It asks about the unsaved script, and closes the window again once the user allows it.
            event->ignore();
            return;
        }
        m_scriptEditor->clearModified();
    }
    // Boxes still open close unanswered: nothing they would do happens after the quit.
    closeBoxes(this);

    // The groups of this window and of the tool windows made go into the file at once, over what
    // it holds then (the keys changed since they were read): a file that cannot be written is one
    // console line and a notice, and the close goes on (a quit never waits). Tool windows not yet
    // placed from their groups (a quit during the start-up) leave their groups as they are.
    WindowSettings& places = WindowSettings::program();
    places.setPoint(mainWindowGroup, "pos", pos());
    places.setSize(mainWindowGroup, "size", size());
    for (ToolId id : { ToolId::TimeSetting, ToolId::PlaceSetting, ToolId::TargetBrowser, ToolId::UIBrowser,
             ToolId::ScriptEditor, ToolId::ScriptOutput, ToolId::OptionSetting }) {
        ToolWindow* window = madeTool(id);
        if (window && m_restored)
            window->writeWindowSettings();
    }
    places.store();

    if (m_scriptEditor)
        m_scriptEditor->widget()->close();
    hide(ToolId::ScriptOutput);
    for (ToolId id : { ToolId::TimeSetting, ToolId::PlaceSetting, ToolId::TargetBrowser }) {
        if (ToolWindow* window = madeTool(id))
            window->widget()->close();
    }
    if (m_uiBrowser) {
        m_uiBrowser->clearBrowser();
        saveFavorites();
        m_uiBrowser->widget()->close();
    }
    if (ToolWindow* option = madeTool(ToolId::OptionSetting))
        option->widget()->close();

    // The window closes: a script waiting in a nested loop stops, so the event loop can end.
    m_view->setClosing();
    if (Script::exists())
        Script::instance()->abort();
    event->accept();
}

void QKivoraMainWindow::saveFavorites()
{
    const QString favorites = QString::fromLatin1(favoritesFile);
    if (m_keepFavoritesFile) {
        // The file did not load, so the list does not hold what it holds. It stays as it is unless
        // the user has made favourites since; then it is kept beside the new file.
        if (!m_uiBrowser->favoritesChanged())
            return;
        // A copy, so that the file stays in place should the new one fail to be written. What is no
        // regular file has nothing to copy, and the save below refuses to write over it.
        const QString backup = favorites + QStringLiteral(".bak");
        if (isRegularFile(QFile::encodeName(favorites).toStdString())
            && !saveCopyOf(
                QFile::encodeName(favorites).toStdString(), QFile::encodeName(backup).toStdString())) {
            reportFailedWrite(QFile::encodeName(backup).toStdString(), errno,
                qStringToCp932(tr("The favorites were not saved, so that %1 is kept.").arg(favorites)));
            return;
        }
    }
    if (!m_uiBrowser->saveFavorites(favorites))
        reportFailedWrite(QFile::encodeName(favorites).toStdString(), errno,
            qStringToCp932(tr("The favorites could not be saved.")));
}

void QKivoraMainWindow::show(ToolId id)
{
    if (ToolWindow* window = tool(id)) {
        window->prepareToShow();
        // It opens wholly on the screen that shows the main window, which may have moved since;
        // placed again once shown, with its own frame where the window system frames it at once.
        keepOnScreen(window->widget());
        window->widget()->show();
        keepOnScreen(window->widget());
    }
}

void QKivoraMainWindow::hide(ToolId id)
{
    if (ToolWindow* window = madeTool(id))
        window->widget()->hide();
}

bool QKivoraMainWindow::isVisible(ToolId id) const
{
    ToolWindow* window = madeTool(id);
    return window && window->widget()->isVisible();
}

void QKivoraMainWindow::resetWindows()
{
    move(mainDefaultPos);
    resize(mainDefaultSize);
    keepOnScreen(this);
    for (ToolId id : allTools) {
        if (ToolWindow* window = tool(id))
            window->placeAtDefault();
    }
    // The console goes right below the editor, whether shown or not.
    ToolWindow* console = tool(ToolId::ScriptOutput);
    if (m_scriptEditor && console) {
        console->widget()->move(consoleDefaultPos(m_scriptEditor->widget()));
        keepOnScreen(console->widget());
    }
}

void QKivoraMainWindow::aboutDialog(BoxRun how)
{
    aboutBox(this, how, tr("About %1").arg(QString::fromLatin1(applicationName)), aboutText());
}

QString QKivoraMainWindow::saveViewImage(const QString& fileName)
{
    QString name = fileName;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".png");
    const QImage frame = m_view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // Encoded whole, then saved by the one rule of saveFile: a failed write leaves an old file as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    if (!buffer.open(QIODevice::WriteOnly) || !frame.save(&buffer, format.constData())) {
        errno = EINVAL;
        return QString();
    }
    if (!saveFile(
            QFile::encodeName(name).toStdString(), std::string_view(bytes.constData(), size_t(bytes.size()))))
        return QString();
    return name;
}

void QKivoraMainWindow::saveImageDialog(BoxRun how)
{
    fileBox(this, how, FileBoxMode::Save, tr("Save as image"), QString(),
        tr("Images (%1)").arg(QStringLiteral("*.png *.bmp *.jpg")), [this](const QString& name) {
            if (!name.isEmpty() && saveViewImage(name).isEmpty())
                reportFailedWrite(QFile::encodeName(name).toStdString(), errno,
                    qStringToCp932(tr("The image could not be saved.")));
        });
}

void QKivoraMainWindow::openStateDialog(BoxRun how)
{
    fileBox(this, how, FileBoxMode::Open, QString(), QString::fromLatin1(stateFolder), QString(),
        [](const QString& name) {
            SceneStateFiles* files = sceneStateFiles();
            if (!name.isEmpty() && files)
                files->loadFile(QFile::encodeName(name).toStdString());
        });
}

void QKivoraMainWindow::saveStateDialog(BoxRun how)
{
    fileBox(this, how, FileBoxMode::Save, QString(), QString::fromLatin1(stateFolder), QString(),
        [](const QString& name) {
            if (name.isEmpty())
                return;
            SceneStateFiles* files = sceneStateFiles();
            if (!files || !files->saveFile(QFile::encodeName(name).toStdString()))
                reportFailedWrite(QFile::encodeName(name).toStdString(), files ? errno : 0,
                    qStringToCp932(tr("The scene state could not be saved.")));
        });
}

void QKivoraMainWindow::addToolBar(QToolBar* toolBar)
{
    if (!toolBar)
        return;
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
    if (m_placeSetting && isVisible(ToolId::PlaceSetting))
        m_placeSetting->refresh();
}

void QKivoraMainWindow::selectCurrentPlace()
{
    if (m_placeSetting && isVisible(ToolId::PlaceSetting))
        m_placeSetting->selectCurrentPlace();
}
