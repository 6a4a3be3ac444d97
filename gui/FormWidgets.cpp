/*
 * Builds controls parented to the given widget, so the parent deletes them, each named with a
 * Latin-1 object name. Record keys are stored as raw bytes in an item's Qt::UserRole data, so
 * CP932 keys round-trip without being decoded as text.
 */
#include <gui/FormWidgets.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QComboBox* makeComboBox(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QVariant keyData(const std::string& key)
{
    // The explicit length keeps every byte, embedded zeros included.
    return QByteArray(key.data(), qsizetype(key.size()));
}

std::string keyOfItem(const QListWidgetItem* item)
{
    // A null item gives an empty key.
    return item ? item->data(Qt::UserRole).toByteArray().toStdString() : std::string();
}
