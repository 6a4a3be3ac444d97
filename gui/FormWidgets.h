#pragma once
// Small builders of the controls the tool windows make in code (each with the object name its slots
// and tests find it by), and the record key a list item carries as its data.

#include <QStringList>
#include <QVariant>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QString;
class QWidget;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text);
// A push button that is never the default button (Return in a field does not press it).
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text);
QComboBox* makeComboBox(QWidget* parent, const char* name, const QStringList& items);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& text);

// A record key (CP932 bytes) as item data, and the key of an item (empty for none).
QVariant keyData(const std::string& key);
std::string keyOfItem(const QListWidgetItem* item);
