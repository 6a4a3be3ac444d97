#include <gui/QOptionSettingDialog.h>

#include "ui_QOptionSettingDialog.h"

QOptionSettingDialog::QOptionSettingDialog(QWidget* parent)
    : QDialog(parent)
    , ToolWindow(ToolId::OptionSetting)
    , m_form(std::make_unique<Ui::QOptionSettingDialog>())
{
    m_form->setupUi(this);
}

QOptionSettingDialog::~QOptionSettingDialog() = default;

void QOptionSettingDialog::updateFromState() { }
