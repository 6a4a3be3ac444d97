#include <gui/QPlaceSettingDialog.h>

#include "ui_QPlaceSettingDialog.h"

QPlaceSettingDialog::QPlaceSettingDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::QPlaceSettingDialog>())
{
    m_form->setupUi(this);
}

QPlaceSettingDialog::~QPlaceSettingDialog() = default;

void QPlaceSettingDialog::readWindowSettings(const QPoint& pos, const QSize& size, bool shown)
{
    readWindowGroup(this, QStringLiteral("PlaceSetting"), pos, size, shown);
}

void QPlaceSettingDialog::writeWindowSettings()
{
    writeWindowGroup(this, QStringLiteral("PlaceSetting"));
}

void QPlaceSettingDialog::refresh() { }

void QPlaceSettingDialog::selectCurrentPlace() { }
