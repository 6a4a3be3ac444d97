#pragma once
// The target browser: the tree of camera targets.
// For now a plain window that keeps its place in the window settings; its controls come later.

#include <shell/ToolWindows.h>

#include <QDialog>
#include <memory>

namespace Ui {
class QTargetBrowserDialog;
}

class QTargetBrowserDialog : public QDialog, public TargetBrowserWindow {
    Q_OBJECT
public:
    explicit QTargetBrowserDialog(QWidget* parent = nullptr);
    ~QTargetBrowserDialog() override;

    QWidget* widget() override { return this; }
    // Group "TargetBrowser" of the window settings.
    void readWindowSettings(const QPoint& pos, const QSize& size, bool shown) override;
    void writeWindowSettings() override;
    void refresh() override;

private:
    std::unique_ptr<Ui::QTargetBrowserDialog> m_form;
};
