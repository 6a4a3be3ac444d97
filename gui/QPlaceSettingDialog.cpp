#include <gui/QPlaceSettingDialog.h>

#include "ui_QPlaceSettingDialog.h"

QPlaceSettingDialog::QPlaceSettingDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::QPlaceSettingDialog>())
{
    m_form->setupUi(this);
}

QPlaceSettingDialog::~QPlaceSettingDialog() = default;

void QPlaceSettingDialog::refresh() { }

void QPlaceSettingDialog::selectCurrentPlace() { }
