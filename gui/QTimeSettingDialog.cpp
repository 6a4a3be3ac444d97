#include <gui/QTimeSettingDialog.h>

#include "ui_QTimeSettingDialog.h"

QTimeSettingDialog::QTimeSettingDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::QTimeSettingDialog>())
{
    m_form->setupUi(this);
}

QTimeSettingDialog::~QTimeSettingDialog() = default;

void QTimeSettingDialog::readWindowSettings(const QPoint& pos, const QSize& size, bool shown)
{
    refresh();
    readWindowGroup(this, QStringLiteral("TimeSetting"), pos, size, shown);
}

void QTimeSettingDialog::writeWindowSettings()
{
    writeWindowGroup(this, QStringLiteral("TimeSetting"));
}

void QTimeSettingDialog::refresh() { }
