#pragma once
// The time window: the simulated local date and time, set at once or with an animated move, the
// time speed, the time step unit and real-time mode. Every action is one Lua statement on the Time
// container, run by the script host (so it is recorded and mirrored like any other); the window
// reads the scene's time, speed and real-time mode when it is refreshed, and only then.

#include <shell/ToolWindows.h>

#include <QDialog>
#include <memory>
#include <string>

class QDate;

namespace Ui {
class QTimeSettingDialog;
}

class QTimeSettingDialog : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit QTimeSettingDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QTimeSettingDialog() override;

    QWidget* widget() override { return this; }
    void prepareToShow() override { refresh(); }
    // Refreshes, then restores the window's place.
    void readWindowSettings() override;
    // The controls from the scene: the local date and time (kept when the scene's date cannot be
    // shown), the speed (within the slider's -10..10) and real-time mode. Runs no statement and
    // changes nothing in the scene.
    void refresh();

    // The statement of the Set button with the controls' present values.
    std::string setStatement() const;
    // The statement of unit item 0..6 ("sec./s" .. "year/s"); empty for another index.
    static std::string stepStatement(int unit);

private slots:
    void on_calendarWidget_clicked(const QDate& date);
    void on_dateEdit_dateChanged(const QDate& date);
    void on_currentButton_clicked();
    void on_setButton_clicked();
    void on_animCheckBox_toggled(bool on);
    void on_speedSlider_valueChanged(int value);
    void on_speedSpinBox_valueChanged(int value);
    void on_unitComboBox_activated(int index);
    void on_realtimeCheckBox_toggled(bool on);

private:
    // Every control but the real-time switch enabled exactly when real-time mode is off (the
    // duration too, whatever "Anim." shows; toggling "Anim." then sets the duration's own state).
    void applyEnabledStates(bool realtime);

    std::unique_ptr<Ui::QTimeSettingDialog> m_form;
};
