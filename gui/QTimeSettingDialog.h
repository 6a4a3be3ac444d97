#pragma once
// The time window: the simulated date, time and speed.
// For now a plain window that keeps its place in the window settings; its controls come later.

#include <shell/ToolWindows.h>

#include <QDialog>
#include <memory>

namespace Ui {
class QTimeSettingDialog;
}

class QTimeSettingDialog : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit QTimeSettingDialog(QWidget* parent = nullptr);
    ~QTimeSettingDialog() override;

    QWidget* widget() override { return this; }
    void prepareToShow() override { refresh(); }
    // Loads the current date, time and speed, then restores the window's place.
    void readWindowSettings() override;
    // Loads the current date, time and speed into the controls.
    void refresh();

private:
    std::unique_ptr<Ui::QTimeSettingDialog> m_form;
};
