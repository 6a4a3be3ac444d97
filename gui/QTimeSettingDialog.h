#pragma once
// The time window: the simulated date, time and speed.
// For now a plain window that keeps its place in the window settings; its controls come later.

#include <shell/ToolWindows.h>

#include <QDialog>
#include <memory>

namespace Ui {
class QTimeSettingDialog;
}

class QTimeSettingDialog : public QDialog, public TimeSettingWindow {
    Q_OBJECT
public:
    explicit QTimeSettingDialog(QWidget* parent = nullptr);
    ~QTimeSettingDialog() override;

    QWidget* widget() override { return this; }
    // Group "TimeSetting" of the window settings.
    void readWindowSettings(const QPoint& pos, const QSize& size, bool shown) override;
    void writeWindowSettings() override;
    void refresh() override;

private:
    std::unique_ptr<Ui::QTimeSettingDialog> m_form;
};
