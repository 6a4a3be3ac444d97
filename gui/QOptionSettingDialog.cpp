/*
 * Edits the running application's options through Lua: each control the user changes runs one
 * statement at once through runStatement, so the effect shows before saving. updateFromState reads
 * the current values back into the controls with their signals blocked, so loading the form runs
 * no statement. Save builds one statement per line from all the controls and writes them to the
 * option script after storing the language in the settings file. The language is kept only in the
 * settings file, and changing it only warns that a restart is needed.
 */
#include <gui/QOptionSettingDialog.h>

#include <core/host/Application.h>
#include <core/host/ConsoleLine.h>
#include <core/model/IniFile.h>
#include <foundation/Cp932.h>
#include <foundation/LuaQuote.h>
#include <foundation/SaveFile.h>
#include <gui/FormWidgets.h>
#include <gui/ToolStatements.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <iterator>

namespace {

// Both paths are relative, so they resolve against the working directory.
const char* const kOptionFile = "scripts/option.lua";
const char* const kStyleFolder = "./stylesheets";

// The position of each statement in these tables is the index of its item in the matching combo
// box built in buildForm. For example, item 2 of the selection combo runs
// "Targets.selectMode=vln.SELECT_MOUSECLICK;".
const char* const kSelectModes[] = { "Targets.selectMode=vln.SELECT_NONE;",
    "Targets.selectMode=vln.SELECT_MOUSEOVER;", "Targets.selectMode=vln.SELECT_MOUSECLICK;" };
const char* const kZoomModes[] = { "Camera.zoomMode=vln.ZOOM_NONE;", "Camera.zoomMode=vln.ZOOM_AUTO;",
    "Camera.zoomMode=vln.ZOOM_ALWAYS;" };
const char* const kLandingModes[]
    = { "Camera.landingMode=vln.HORIZONTAL;", "Camera.landingMode=vln.SURFACEVIEW;" };
// These names are written into the stereo statement and matched again when the setting is read
// back.
const char* const kStereoTypes[] = { "None", "Anaglyph", "ColorAnaglyph" };

// The statement of item `index` of a table; empty for an index without one.
template <size_t N> std::string itemStatement(const char* const (&table)[N], int index)
{
    // An index outside the table, such as -1 for a combo box with nothing current, gives an empty
    // string, which every caller skips.
    return index >= 0 && size_t(index) < N ? table[index] : std::string();
}

std::string assignment(const char* property, double value)
{
    // Builds "property=value;", with the number written by formatNumber.
    return std::string(property) + "=" + formatNumber(value) + ";";
}

std::string boolAssignment(const char* property, bool on)
{
    return std::string(property) + (on ? "=true;" : "=false;");
}

std::string stereoStatement(int index)
{
    // For example, index 1 gives "Renderer.stereoType='Anaglyph';". Any index outside 0 to 2 gives
    // an empty string.
    if (index < 0 || index > 2)
        return {};
    return std::string("Renderer.stereoType='") + kStereoTypes[index] + "';";
}

QDoubleSpinBox* spinBox(QWidget* parent, const char* name, double min, double max, int decimals, double step,
    double initial, bool wide = true)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (wide)
        box->setMinimumWidth(64);
    // Decimals are set before the range and the value because QDoubleSpinBox rounds both to its
    // decimals. inertiaThreshold, for instance, uses 0 decimals and so holds whole numbers only.
    box->setDecimals(decimals);
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setValue(initial);
    return box;
}

void setSpin(QDoubleSpinBox* box, const char* expression)
{
    // A missing or non-numeric value leaves the box as it is. The value is clamped to the box's
    // range; for example, a stored takeoff scale of 1.0 shows as 1.5 without running any
    // statement.
    if (std::optional<double> v = readLuaNumber(expression)) {
        const QSignalBlocker block(box);
        box->setValue(*v);
    }
}

void setCheck(QCheckBox* box, const char* expression)
{
    if (std::optional<bool> v = readLuaBool(expression)) {
        const QSignalBlocker block(box);
        box->setChecked(*v);
    }
}

void setIndex(QComboBox* box, int index)
{
    const QSignalBlocker block(box);
    // An index outside the items leaves the current item unchanged.
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

void setIndexFrom(QComboBox* box, const char* expression)
{
    // The number is truncated and used directly as the item index, so a stored 2 selects the third
    // item.
    if (std::optional<double> v = readLuaNumber(expression))
        setIndex(box, int(*v));
}

} // namespace

QOptionSettingDialog::QOptionSettingDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::WindowSystemMenuHint)
    , ToolWindow(ToolId::OptionSetting)
{
    buildForm();
    // Must follow buildForm, for the same object-name matching of slots. The initial setValue
    // calls in buildForm therefore run no statements.
    QMetaObject::connectSlotsByName(this);
    setFixedSize(sizeHint());
}

QOptionSettingDialog::~QOptionSettingDialog() = default;

void QOptionSettingDialog::buildForm()
{
    setObjectName(QStringLiteral("QOptionSettingDialog"));
    setWindowTitle(tr("Option Setting"));
    // This size is only a first guess; the end of buildForm resizes again to at least the size
    // hint.
    resize(378, 294);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));

    // Interaction
    auto* interaction = new QWidget;
    interaction->setObjectName(QStringLiteral("interactionTab"));
    m_selectMode = makeComboBox(
        interaction, "selectModeComboBox", { tr("No mouse selection"), tr("Mouse Over"), tr("Mouse Click") });
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(makeLabel(interaction, "selectModeLabel", tr("Mouse Selection")));
    selectRow->addWidget(m_selectMode);
    selectRow->addStretch();
    auto* camera = new QGroupBox(tr("Camera"), interaction);
    camera->setObjectName(QStringLiteral("cameraGroupBox"));
    m_orientSpeed = spinBox(camera, "orientSpeedSpinBox", 0, 100, 1, 1, 1);
    m_rollSpeed = spinBox(camera, "rollSpeedSpinBox", 0, 100, 1, 1, 1);
    m_zoomSpeed = spinBox(camera, "zoomSpeedSpinBox", 0, 100, 1, 1, 1);
    m_inertiaThreshold = spinBox(camera, "inertiaThresholdSpinBox", 0, 1000, 0, 10, 10);
    auto* cameraGrid = new QGridLayout(camera);
    cameraGrid->addWidget(makeLabel(camera, "orientSpeedLabel", tr("Orientation Speed")), 0, 0);
    cameraGrid->addWidget(m_orientSpeed, 0, 1);
    cameraGrid->addWidget(makeLabel(camera, "rollSpeedLabel", tr("Roll Speed")), 1, 0);
    cameraGrid->addWidget(m_rollSpeed, 1, 1);
    cameraGrid->addWidget(makeLabel(camera, "zoomSpeedLabel", tr("Zoom Speed")), 2, 0);
    cameraGrid->addWidget(m_zoomSpeed, 2, 1);
    cameraGrid->addWidget(makeLabel(camera, "inertiaThresholdLabel", tr("Inertia Threshold")), 3, 0);
    cameraGrid->addWidget(m_inertiaThreshold, 3, 1);
    cameraGrid->setColumnStretch(2, 1);
    auto* pointer = new QGroupBox(tr("Pointer"), interaction);
    pointer->setObjectName(QStringLiteral("pointerGroupBox"));
    m_pointerSpeed = spinBox(pointer, "pointerSpeedSpinBox", 0, 100, 1, 1, 1);
    auto* pointerRow = new QHBoxLayout(pointer);
    pointerRow->addWidget(makeLabel(pointer, "pointerSpeedLabel", tr("Pointer Speed")));
    pointerRow->addWidget(m_pointerSpeed);
    pointerRow->addStretch();
    auto* interactionLayout = new QVBoxLayout(interaction);
    interactionLayout->addLayout(selectRow);
    interactionLayout->addWidget(camera);
    interactionLayout->addWidget(pointer);
    interactionLayout->addStretch();
    m_tabs->addTab(interaction, tr("Interaction"));

    // Animation
    auto* animation = new QWidget;
    animation->setObjectName(QStringLiteral("animationTab"));
    m_modeDuration = spinBox(animation, "modeDurationSpinBox", 0.1, 100, 1, 1, 1);
    m_takeoffScale = spinBox(animation, "takeoffScaleSpinBox", 1.5, 100, 1, 1, 1.5);
    m_duration = spinBox(animation, "durationSpinBox", 0.1, 100, 1, 1, 1);
    m_targetScale = spinBox(animation, "targetScaleSpinBox", 1.5, 100, 1, 1, 1.5);
    auto* moves = new QGridLayout;
    moves->addWidget(makeLabel(animation, "modeLabel", tr("Landing/Takeoff")), 0, 0);
    moves->addWidget(makeLabel(animation, "modeDurationLabel", tr("Duration")), 0, 1);
    moves->addWidget(m_modeDuration, 0, 2);
    moves->addWidget(makeLabel(animation, "takeoffDistanceLabel", tr("Distance")), 0, 3);
    moves->addWidget(m_takeoffScale, 0, 4);
    moves->addItem(new QSpacerItem(188, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    moves->addWidget(makeLabel(animation, "targetLabel", tr("Target Change")), 1, 0);
    moves->addWidget(makeLabel(animation, "targetDurationLabel", tr("Duration")), 1, 1);
    moves->addWidget(m_duration, 1, 2);
    moves->addWidget(makeLabel(animation, "targetDistanceLabel", tr("Distance")), 1, 3);
    moves->addWidget(m_targetScale, 1, 4);
    m_zoomMode = makeComboBox(
        animation, "zoomModeComboBox", { tr("Don't Zoom"), tr("Larger Target Only"), tr("Always Zoom") });
    m_landingMode = makeComboBox(animation, "landingModeComboBox", { tr("Horizontal"), tr("Surface View") });
    auto* modes = new QGridLayout;
    modes->addWidget(makeLabel(animation, "zoomModeLabel", tr("Zoom Mode")), 0, 0);
    modes->addWidget(m_zoomMode, 0, 1);
    modes->addWidget(makeLabel(animation, "landingModeLabel", tr("Landing Mode")), 1, 0);
    modes->addWidget(m_landingMode, 1, 1);
    modes->setColumnStretch(2, 1);
    auto* animationLayout = new QVBoxLayout(animation);
    animationLayout->addLayout(moves);
    animationLayout->addLayout(modes);
    animationLayout->addStretch();
    m_tabs->addTab(animation, tr("Animation"));

    // Performance
    auto* performance = new QWidget;
    performance->setObjectName(QStringLiteral("performanceTab"));
    m_pointSmooth = makeCheckBox(performance, "pointSmoothCheckBox", tr("Point Smoothing"));
    m_lineSmooth = makeCheckBox(performance, "lineSmoothCheckBox", tr("Line Smoothing"));
    m_textSmooth = makeCheckBox(performance, "textSmoothCheckBox", tr("Text Smoothing"));
    auto* performanceLayout = new QVBoxLayout(performance);
    performanceLayout->addWidget(m_pointSmooth);
    performanceLayout->addWidget(m_lineSmooth);
    performanceLayout->addWidget(m_textSmooth);
    performanceLayout->addStretch();
    m_tabs->addTab(performance, tr("Performance"));

    // Others
    auto* others = new QWidget;
    others->setObjectName(QStringLiteral("othersTab"));
    auto* stereo = new QGroupBox(tr("Stereoscopic"), others);
    stereo->setObjectName(QStringLiteral("stereoGroupBox"));
    m_stereoType = makeComboBox(
        stereo, "stereoTypeComboBox", { tr("None"), tr("Anaglyph (Mono)"), tr("Anaglyph (Color)") });
    m_stereoSeparation = spinBox(stereo, "stereoSeparationSpinBox", 0, 1000, 1, 1, 6.4, false);
    auto* stereoRow = new QHBoxLayout(stereo);
    stereoRow->addWidget(makeLabel(stereo, "stereoTypeLabel", tr("Type")));
    stereoRow->addWidget(m_stereoType);
    stereoRow->addWidget(makeLabel(stereo, "stereoSeparationLabel", tr("Separation")));
    stereoRow->addWidget(m_stereoSeparation);
    auto* gui = new QGroupBox(tr("GUI"), others);
    gui->setObjectName(QStringLiteral("guiGroupBox"));
    m_guiStyle = makeComboBox(gui, "guiStyleComboBox", { tr("Default") });
    m_fullScreen = makeCheckBox(gui, "fullScreenCheckBox", tr("Full Screen"));
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(makeLabel(gui, "guiStyleLabel", tr("Style")));
    styleRow->addWidget(m_guiStyle);
    styleRow->addStretch();
    auto* guiLayout = new QVBoxLayout(gui);
    guiLayout->addLayout(styleRow);
    guiLayout->addWidget(m_fullScreen);
    auto* language = new QGroupBox(tr("Language"), others);
    language->setObjectName(QStringLiteral("languageGroupBox"));
    m_language
        = makeComboBox(language, "languageComboBox", { tr("Default"), tr("English"), tr("Japanese (jp)") });
    // The combo box is editable, but typed text is never inserted as an item. It stays as the edit
    // text, and storeLanguage reads it through currentText.
    m_language->setEditable(true);
    m_language->setInsertPolicy(QComboBox::NoInsert);
    m_pronunciation = makeCheckBox(language, "proCheckBox", tr("Pronunciation"));
    // The scales are listed in descending order; updateFromState maps a stored value onto these
    // items by thresholds.
    m_fontScale = makeComboBox(language, "fontScaleComboBox", { "3.0", "2.0", "1.4", "1.0", "0.6" });
    m_fontScale->setMinimumWidth(64);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(makeLabel(language, "languageLabel", tr("Language")));
    languageRow->addWidget(m_language);
    languageRow->addWidget(m_pronunciation);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(makeLabel(language, "fontScaleLabel", tr("Font Scale")));
    fontRow->addWidget(m_fontScale);
    fontRow->addStretch();
    auto* languageLayout = new QVBoxLayout(language);
    languageLayout->addLayout(languageRow);
    languageLayout->addLayout(fontRow);
    auto* othersLayout = new QVBoxLayout(others);
    othersLayout->addWidget(stereo);
    othersLayout->addWidget(gui);
    othersLayout->addWidget(language);
    othersLayout->addStretch();
    m_tabs->addTab(others, tr("Others"));
    m_tabs->setCurrentIndex(0);

    m_save = new QPushButton(tr("&Save"), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setAutoDefault(false);
    m_save->setDefault(false);
    m_close = new QPushButton(tr("&Close"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // Tab focus walks the controls in this order across all four tabs, then the two buttons;
    // setTabOrder links each pair in turn.
    QWidget* order[] = { m_tabs, m_selectMode, m_orientSpeed, m_rollSpeed, m_zoomSpeed, m_inertiaThreshold,
        m_pointerSpeed, m_modeDuration, m_takeoffScale, m_duration, m_targetScale, m_zoomMode, m_landingMode,
        m_pointSmooth, m_lineSmooth, m_textSmooth, m_stereoType, m_stereoSeparation, m_guiStyle, m_fullScreen,
        m_language, m_pronunciation, m_fontScale, m_save, m_close };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(sizeHint().expandedTo(QSize(378, 294)));
}

// Refreshes the controls from the running state before the tool window's own settings are read.
void QOptionSettingDialog::readWindowSettings()
{
    updateFromState();
    ToolWindow::readWindowSettings();
}

void QOptionSettingDialog::fillStyles()
{
    // The combo box is rebuilt with its signals blocked, so refilling it runs no style statement.
    const QSignalBlocker block(m_guiStyle);
    m_guiStyle->clear();
    m_guiStyle->addItem(tr("Default"));
    const QDir folder(QString::fromLatin1(kStyleFolder));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Every file in the folder, whatever its type, is listed by its name up to the first dot,
    // sorted without regard to case: "dark.qss" lists as "dark" and "a.b.qss" as "a". A missing
    // folder lists only Default.
    for (const QString& file : files)
        m_guiStyle->addItem(file.section(QLatin1Char('.'), 0, 0));
    // The style in use, when it is one of the folder's.
    const std::optional<std::string> inUse = readLuaString("GUI.styleSheet");
    m_guiStyle->setCurrentIndex(0);
    if (inUse && !inUse->empty()) {
        for (int i = 1; i < m_guiStyle->count(); ++i) {
            // The item's path is rebuilt the way styleStatement writes it, so
            // "stylesheets/dark.qss" selects "dark". No match leaves Default selected.
            if (qStringToCp932("stylesheets/" + m_guiStyle->itemText(i) + ".qss") == *inUse) {
                m_guiStyle->setCurrentIndex(i);
                break;
            }
        }
    }
}

void QOptionSettingDialog::updateFromState()
{
    setIndexFrom(m_selectMode, "Targets.selectMode");
    setSpin(m_orientSpeed, "Input.orientSpeed");
    setSpin(m_rollSpeed, "Input.rollSpeed");
    setSpin(m_zoomSpeed, "Input.zoomSpeed");
    setSpin(m_inertiaThreshold, "Input.inertiaThreshold");
    setSpin(m_pointerSpeed, "Input.pointerSpeed");
    setSpin(m_modeDuration, "Camera.modeDuration");
    setSpin(m_takeoffScale, "Camera.takeoffScale");
    setSpin(m_duration, "Camera.duration");
    setIndexFrom(m_zoomMode, "Camera.zoomMode");
    setSpin(m_targetScale, "Camera.targetScale");
    setIndexFrom(m_landingMode, "Camera.landingMode");
    setCheck(m_pointSmooth, "Renderer.pointSmooth");
    setCheck(m_lineSmooth, "Renderer.lineSmooth");
    setCheck(m_textSmooth, "Renderer.textSmooth");
    // A type not in the table leaves the stereo combo box as it is.
    if (std::optional<std::string> type = readLuaString("Renderer.stereoType")) {
        for (int i = 0; i < 3; ++i) {
            if (*type == kStereoTypes[i])
                setIndex(m_stereoType, i);
        }
    }
    setSpin(m_stereoSeparation, "Renderer.stereoSeparation");
    fillStyles();
    setCheck(m_fullScreen, "System.fullScreen");

    // The language comes from the settings file rather than Lua; "Default" is used when it has no
    // entry.
    IniFile settings;
    settings.load(settingsFile);
    const std::string stored = settings.readString("System", "Language", "Default");
    {
        const QSignalBlocker block(m_language);
        if (stored == "Default")
            m_language->setCurrentIndex(0);
        else if (stored == "English")
            m_language->setCurrentIndex(1);
        else if (stored == "Japanese" || stored == "Japanese_Ruby")
            m_language->setCurrentIndex(2);
        else
            m_language->setEditText(cp932ToQString(stored));
    }

    setCheck(m_pronunciation, "System.pronunciation");
    if (std::optional<double> scale = readLuaNumber("System.fontScale")) {
        const double s = *scale;
        // Maps the scale to the item at or below it: 3.5 gives item 0 ("3.0"), 2.0 gives item 1
        // ("2.0"), 1.2 gives item 2 ("1.4"), and 0.5 gives item 4 ("0.6").
        setIndex(m_fontScale, s > 2.0 ? 0 : s > 1.4 ? 1 : s > 1.0 ? 2 : s > 0.6 ? 3 : 4);
    }
}

// --- Controls ---

void QOptionSettingDialog::on_selectModeComboBox_activated(int index)
{
    // The combo boxes use activated, which fires only on a user choice, so the blocked
    // setCurrentIndex calls in updateFromState never reach here.
    if (std::string statement = itemStatement(kSelectModes, index); !statement.empty())
        runStatement(statement);
}

void QOptionSettingDialog::on_orientSpeedSpinBox_valueChanged(double value)
{
    // valueChanged fires for each step and each typed change, so every one of them runs a
    // statement.
    runStatement(assignment("Input.orientSpeed", value));
}

void QOptionSettingDialog::on_rollSpeedSpinBox_valueChanged(double value)
{
    runStatement(assignment("Input.rollSpeed", value));
}

void QOptionSettingDialog::on_zoomSpeedSpinBox_valueChanged(double value)
{
    runStatement(assignment("Input.zoomSpeed", value));
}

void QOptionSettingDialog::on_inertiaThresholdSpinBox_valueChanged(double value)
{
    runStatement(assignment("Input.inertiaThreshold", value));
}

void QOptionSettingDialog::on_pointerSpeedSpinBox_valueChanged(double value)
{
    runStatement(assignment("Input.pointerSpeed", value));
}

void QOptionSettingDialog::on_modeDurationSpinBox_valueChanged(double value)
{
    runStatement(assignment("Camera.modeDuration", value));
}

void QOptionSettingDialog::on_takeoffScaleSpinBox_valueChanged(double value)
{
    runStatement(assignment("Camera.takeoffScale", value));
}

void QOptionSettingDialog::on_durationSpinBox_valueChanged(double value)
{
    runStatement(assignment("Camera.duration", value));
}

void QOptionSettingDialog::on_targetScaleSpinBox_valueChanged(double value)
{
    runStatement(assignment("Camera.targetScale", value));
}

void QOptionSettingDialog::on_zoomModeComboBox_activated(int index)
{
    if (std::string statement = itemStatement(kZoomModes, index); !statement.empty())
        runStatement(statement);
}

void QOptionSettingDialog::on_landingModeComboBox_activated(int index)
{
    if (std::string statement = itemStatement(kLandingModes, index); !statement.empty())
        runStatement(statement);
}

void QOptionSettingDialog::on_pointSmoothCheckBox_toggled(bool on)
{
    runStatement(boolAssignment("Renderer.pointSmooth", on));
}

void QOptionSettingDialog::on_lineSmoothCheckBox_toggled(bool on)
{
    runStatement(boolAssignment("Renderer.lineSmooth", on));
}

void QOptionSettingDialog::on_textSmoothCheckBox_toggled(bool on)
{
    runStatement(boolAssignment("Renderer.textSmooth", on));
}

void QOptionSettingDialog::on_stereoTypeComboBox_activated(int index)
{
    if (std::string statement = stereoStatement(index); !statement.empty())
        runStatement(statement);
}

void QOptionSettingDialog::on_stereoSeparationSpinBox_valueChanged(double value)
{
    runStatement(assignment("Renderer.stereoSeparation", value));
}

namespace {

std::string styleStatement(const QComboBox* styles, int index)
{
    // -1 means no item; item 0 (Default) clears the style sheet.
    if (index < 0)
        return {};
    if (index == 0)
        return "GUI.styleSheet='';";
    // The path is built as fillStyles matches it, so a saved style is found again when the form is
    // filled.
    return "GUI.styleSheet="
        + luaSingleQuote(qStringToCp932("stylesheets/" + styles->itemText(index) + ".qss")) + ";";
}

} // namespace

void QOptionSettingDialog::on_guiStyleComboBox_activated(int index)
{
    if (std::string statement = styleStatement(m_guiStyle, index); !statement.empty())
        runStatement(statement);
}

void QOptionSettingDialog::on_fullScreenCheckBox_toggled(bool on)
{
    runStatement(boolAssignment("System.fullScreen", on));
}

void QOptionSettingDialog::on_languageComboBox_activated(int)
{
    // Nothing is changed here; the language is stored only by Save.
    showWarning(
        this, tr("Option Setting"), tr("Change of the languages requires restart of this application."));
}

void QOptionSettingDialog::on_proCheckBox_toggled(bool on)
{
    runStatement(boolAssignment("System.pronunciation", on));
}

void QOptionSettingDialog::on_fontScaleComboBox_activated(int index)
{
    // The item text is used as the number literal, so choosing "1.4" runs "System.fontScale=1.4;".
    if (index >= 0 && index < m_fontScale->count())
        runStatement("System.fontScale=" + m_fontScale->itemText(index).toStdString() + ";");
}

// --- Save ---

std::string QOptionSettingDialog::optionScript() const
{
    // Builds one line for each statement from the controls' current values. A combo box with no
    // current item yields an empty statement, and no line is written for it.
    std::string text;
    auto line = [&text](const std::string& statement) {
        if (!statement.empty())
            text += statement + "\n";
    };
    line(itemStatement(kSelectModes, m_selectMode->currentIndex()));
    line(assignment("Input.orientSpeed", m_orientSpeed->value()));
    line(assignment("Input.rollSpeed", m_rollSpeed->value()));
    line(assignment("Input.zoomSpeed", m_zoomSpeed->value()));
    line(assignment("Input.inertiaThreshold", m_inertiaThreshold->value()));
    line(assignment("Input.pointerSpeed", m_pointerSpeed->value()));
    line(assignment("Camera.modeDuration", m_modeDuration->value()));
    line(assignment("Camera.duration", m_duration->value()));
    line(itemStatement(kZoomModes, m_zoomMode->currentIndex()));
    line(itemStatement(kLandingModes, m_landingMode->currentIndex()));
    line(boolAssignment("Renderer.pointSmooth", m_pointSmooth->isChecked()));
    line(boolAssignment("Renderer.lineSmooth", m_lineSmooth->isChecked()));
    line(boolAssignment("Renderer.textSmooth", m_textSmooth->isChecked()));
    line(stereoStatement(m_stereoType->currentIndex()));
    line(assignment("Renderer.stereoSeparation", m_stereoSeparation->value()));
    line(styleStatement(m_guiStyle, m_guiStyle->currentIndex()));
    line(boolAssignment("System.fullScreen", m_fullScreen->isChecked()));
    // The font scale's current text is written as the number, as in the slot above.
    if (m_fontScale->currentIndex() >= 0)
        line("System.fontScale=" + m_fontScale->currentText().toStdString() + ";");
    line(boolAssignment("System.pronunciation", m_pronunciation->isChecked()));
    return text;
}

bool QOptionSettingDialog::storeLanguage()
{
    IniFile settings;
    settings.load(settingsFile);
    // The stored value is read so that an unchanged choice writes nothing and the Japanese item
    // can keep "Japanese_Ruby".
    const std::string stored = settings.readString("System", "Language", "Default");
    const QString text = m_language->currentText();
    std::string chosen;
    if (text == tr("Default"))
        chosen = "Default";
    else if (text == tr("English"))
        chosen = "English";
    else if (text == tr("Japanese (jp)"))
        chosen = stored == "Japanese_Ruby" ? stored : "Japanese";
    else {
        chosen = qStringToCp932(text);
        // Any typed name must pass isFileNameSuffix, or the save stops with a warning.
        if (!isFileNameSuffix(chosen)) {
            showWarning(this, tr("Option Setting"),
                tr("A language name consists of letters, digits, '_' and '-' only."));
            return false;
        }
    }
    if (chosen == stored)
        return true;
    // A failed write is reported with errno and stops the save.
    if (!IniFile::writeValue(settingsFile, "System", "Language", chosen)) {
        reportFailedWrite(settingsFile, errno, qStringToCp932(tr("The language could not be stored.")));
        return false;
    }
    return true;
}

void QOptionSettingDialog::on_saveButton_clicked()
{
    // The language is stored before the option script is written, so a rejected language stops the
    // whole save and leaves the option file untouched.
    const std::string text = optionScript();
    if (!storeLanguage())
        return;
    // Creates the "scripts" folder when it is missing, so the first save can succeed.
    QDir().mkpath(QFileInfo(QString::fromLatin1(kOptionFile)).path());
    if (!saveFile(kOptionFile, text)) {
        // On failure the dialog stays open; only a successful save closes it.
        reportFailedWrite(kOptionFile, errno, qStringToCp932(tr("The options could not be saved.")));
        return;
    }
    close();
}

void QOptionSettingDialog::on_closeButton_clicked()
{
    // Closing without saving keeps the statements already run, but they are not written to the
    // option file.
    close();
}
