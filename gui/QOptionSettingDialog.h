#pragma once
// The option window: display and program settings.
// For now a plain window that keeps its place in the window settings; its controls come later.

#include <shell/ToolWindows.h>

#include <QDialog>
#include <memory>

namespace Ui {
class QOptionSettingDialog;
}

class QOptionSettingDialog : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit QOptionSettingDialog(QWidget* parent = nullptr);
    ~QOptionSettingDialog() override;

    QWidget* widget() override { return this; }
    // Sets the controls from the current scene settings.
    void prepareToShow() override { updateFromState(); }
    void updateFromState();

private:
    std::unique_ptr<Ui::QOptionSettingDialog> m_form;
};
