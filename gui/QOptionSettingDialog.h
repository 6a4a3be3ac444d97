#pragma once
// The option window: four tabs of controls for selection, input speeds, camera moves, smoothing,
// stereo, style, full screen, language, pronunciation and font scale. Every change by the user runs
// one Lua assignment through the script host, so it is mirrored and recorded like a script's. The
// window keeps no setting of its own: before it shows, it reads every value back from the Lua
// containers with its controls' signals blocked (showing it runs nothing). Save writes the values
// as "scripts/option.lua" and the display language to [System] Language of the settings file.

#include <shell/ToolWindows.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTabWidget;

class QOptionSettingDialog : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit QOptionSettingDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QOptionSettingDialog() override;

    QWidget* widget() override { return this; }
    void prepareToShow() override { updateFromState(); }
    void readWindowSettings() override;
    // Sets every control from the scene, running nothing.
    void updateFromState();

    // The text Save writes (one statement a line).
    std::string optionScript() const;

private slots:
    void on_selectModeComboBox_activated(int index);
    void on_orientSpeedSpinBox_valueChanged(double value);
    void on_rollSpeedSpinBox_valueChanged(double value);
    void on_zoomSpeedSpinBox_valueChanged(double value);
    void on_inertiaThresholdSpinBox_valueChanged(double value);
    void on_pointerSpeedSpinBox_valueChanged(double value);
    void on_modeDurationSpinBox_valueChanged(double value);
    void on_takeoffScaleSpinBox_valueChanged(double value);
    void on_durationSpinBox_valueChanged(double value);
    void on_targetScaleSpinBox_valueChanged(double value);
    void on_zoomModeComboBox_activated(int index);
    void on_landingModeComboBox_activated(int index);
    void on_pointSmoothCheckBox_toggled(bool on);
    void on_lineSmoothCheckBox_toggled(bool on);
    void on_textSmoothCheckBox_toggled(bool on);
    void on_stereoTypeComboBox_activated(int index);
    void on_stereoSeparationSpinBox_valueChanged(double value);
    void on_guiStyleComboBox_activated(int index);
    void on_fullScreenCheckBox_toggled(bool on);
    void on_languageComboBox_activated(int index);
    void on_proCheckBox_toggled(bool on);
    void on_fontScaleComboBox_activated(int index);
    void on_saveButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    void fillStyles();
    // Stores the language chosen in the settings file when it differs from the stored one; false
    // (after a warning) when it cannot be stored.
    bool storeLanguage();

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_selectMode = nullptr;
    QDoubleSpinBox* m_orientSpeed = nullptr;
    QDoubleSpinBox* m_rollSpeed = nullptr;
    QDoubleSpinBox* m_zoomSpeed = nullptr;
    QDoubleSpinBox* m_inertiaThreshold = nullptr;
    QDoubleSpinBox* m_pointerSpeed = nullptr;
    QDoubleSpinBox* m_modeDuration = nullptr;
    QDoubleSpinBox* m_takeoffScale = nullptr;
    QDoubleSpinBox* m_duration = nullptr;
    QDoubleSpinBox* m_targetScale = nullptr;
    QComboBox* m_zoomMode = nullptr;
    QComboBox* m_landingMode = nullptr;
    QCheckBox* m_pointSmooth = nullptr;
    QCheckBox* m_lineSmooth = nullptr;
    QCheckBox* m_textSmooth = nullptr;
    QComboBox* m_stereoType = nullptr;
    QDoubleSpinBox* m_stereoSeparation = nullptr;
    QComboBox* m_guiStyle = nullptr;
    QCheckBox* m_fullScreen = nullptr;
    QComboBox* m_language = nullptr;
    QCheckBox* m_pronunciation = nullptr;
    QComboBox* m_fontScale = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};
