#pragma once
// The option window: display and program settings.
// For now a plain window that keeps its place in the window settings; its controls come later.

#include <shell/ToolWindows.h>

#include <QDialog>
#include <memory>

namespace Ui {
class QOptionSettingDialog;
}

class QOptionSettingDialog : public QDialog, public OptionSettingWindow {
    Q_OBJECT
public:
    explicit QOptionSettingDialog(QWidget* parent = nullptr);
    ~QOptionSettingDialog() override;

    QWidget* widget() override { return this; }
    // Group "OptionSetting" of the window settings.
    void readWindowSettings(const QPoint& pos, const QSize& size, bool shown) override;
    void writeWindowSettings() override;
    void updateFromState() override;

private:
    std::unique_ptr<Ui::QOptionSettingDialog> m_form;
};
