#include <gui/QTargetBrowserDialog.h>

#include "ui_QTargetBrowserDialog.h"

QTargetBrowserDialog::QTargetBrowserDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::QTargetBrowserDialog>())
{
    m_form->setupUi(this);
}

QTargetBrowserDialog::~QTargetBrowserDialog() = default;

void QTargetBrowserDialog::readWindowSettings(const QPoint& pos, const QSize& size, bool shown)
{
    readWindowGroup(this, QStringLiteral("TargetBrowser"), pos, size, shown);
}

void QTargetBrowserDialog::writeWindowSettings()
{
    writeWindowGroup(this, QStringLiteral("TargetBrowser"));
}

void QTargetBrowserDialog::refresh() { }
