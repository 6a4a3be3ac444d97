#include <gui/QTimeSettingDialog.h>

#include "ui_QTimeSettingDialog.h"

QTimeSettingDialog::QTimeSettingDialog(QWidget* parent)
    : QDialog(parent)
    , ToolWindow(ToolId::TimeSetting)
    , m_form(std::make_unique<Ui::QTimeSettingDialog>())
{
    m_form->setupUi(this);
}

QTimeSettingDialog::~QTimeSettingDialog() = default;

void QTimeSettingDialog::readWindowSettings()
{
    refresh();
    ToolWindow::readWindowSettings();
}

void QTimeSettingDialog::refresh() { }
