#include <foundation/qt/CompressorDialog.h>

#include <QApplication>
#include <QInputDialog>
#include <QStringList>

bool chooseCompressorInDialog(const std::vector<std::string>& names, std::string& chosen)
{
    if (names.empty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QStringList items;
    for (const std::string& n : names)
        items << QString::fromStdString(n);
    bool ok = false;
    const QString item = QInputDialog::getItem(
        nullptr, QObject::tr("Video Compression"), QObject::tr("Compressor:"), items, 0, false, &ok);
    if (!ok || item.isEmpty())
        return false;
    chosen = item.toStdString();
    return true;
}
