#pragma once
// The target browser: the tree of camera targets.
// For now a plain window that keeps its place in the window settings; its controls come later.

#include <shell/ToolWindows.h>

#include <QDialog>
#include <memory>

namespace Ui {
class QTargetBrowserDialog;
}

class QTargetBrowserDialog : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit QTargetBrowserDialog(QWidget* parent = nullptr);
    ~QTargetBrowserDialog() override;

    QWidget* widget() override { return this; }
    // Rebuilds the target tree, then restores the window's place.
    void readWindowSettings() override;
    // Rebuilds the target tree from the target registry.
    void refresh();

private:
    std::unique_ptr<Ui::QTargetBrowserDialog> m_form;
};
