#pragma once
// The place window: the places of the body the camera is on.
// For now a plain window that keeps its place in the window settings; its controls come later.

#include <shell/ToolWindows.h>

#include <QDialog>
#include <memory>

namespace Ui {
class QPlaceSettingDialog;
}

class QPlaceSettingDialog : public QDialog, public PlaceSettingWindow {
    Q_OBJECT
public:
    explicit QPlaceSettingDialog(QWidget* parent = nullptr);
    ~QPlaceSettingDialog() override;

    QWidget* widget() override { return this; }
    void prepareToShow() override { refresh(); }
    void refresh() override;
    void selectCurrentPlace() override;

private:
    std::unique_ptr<Ui::QPlaceSettingDialog> m_form;
};
