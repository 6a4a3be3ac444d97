/*
 * Asks the user to pick one compressor name from a non-editable combo box that starts on the first
 * name, holding the caller until it is answered.
 */
#include <foundation/qt/CompressorDialog.h>

#include <foundation/qt/Boxes.h>

#include <QApplication>
#include <QInputDialog>
#include <QStringList>

bool chooseCompressorInDialog(QWidget* owner, const std::vector<std::string>& names, std::string& chosen)
{
    if (names.empty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QStringList items;
    for (const std::string& n : names)
        items << QString::fromStdString(n);
    auto* box = new QInputDialog(owner);
    box->setWindowTitle(QObject::tr("Video Compression"));
    box->setLabelText(QObject::tr("Compressor:"));
    box->setComboBoxItems(items);
    box->setTextValue(items.front());
    box->setComboBoxEditable(false);
    QString item;
    // Hold returns only after the answer has run, so item is filled by then; a cancel, or a close
    // by the owner, leaves it empty and returns false.
    runBox(box, BoxRun::Hold, [box, &item](int result) {
        if (result == QDialog::Accepted)
            item = box->textValue();
    });
    if (item.isEmpty())
        return false;
    chosen = item.toStdString();
    return true;
}
