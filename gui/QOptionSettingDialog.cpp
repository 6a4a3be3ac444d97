#include <gui/QOptionSettingDialog.h>

#include "ui_QOptionSettingDialog.h"

QOptionSettingDialog::QOptionSettingDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::QOptionSettingDialog>())
{
    m_form->setupUi(this);
}

QOptionSettingDialog::~QOptionSettingDialog() = default;

void QOptionSettingDialog::readWindowSettings(const QPoint& pos, const QSize& size, bool shown)
{
    readWindowGroup(this, QStringLiteral("OptionSetting"), pos, size, shown);
}

void QOptionSettingDialog::writeWindowSettings()
{
    writeWindowGroup(this, QStringLiteral("OptionSetting"));
}

void QOptionSettingDialog::updateFromState() { }
