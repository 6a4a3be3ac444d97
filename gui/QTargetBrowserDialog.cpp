#include <gui/QTargetBrowserDialog.h>

#include "ui_QTargetBrowserDialog.h"

QTargetBrowserDialog::QTargetBrowserDialog(QWidget* parent)
    : QDialog(parent)
    , ToolWindow(ToolId::TargetBrowser)
    , m_form(std::make_unique<Ui::QTargetBrowserDialog>())
{
    m_form->setupUi(this);
}

QTargetBrowserDialog::~QTargetBrowserDialog() = default;

void QTargetBrowserDialog::readWindowSettings()
{
    refresh();
    ToolWindow::readWindowSettings();
}

void QTargetBrowserDialog::refresh() { }
