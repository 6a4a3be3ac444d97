/*
 * Lets the user edit the landscapes of one body in place, changing the places store's records as
 * each control changes and asking for a scene redraw after each change that reaches the store. The
 * form is built in code, and its slots are joined to the children by their object names. fillList
 * records the place's key and lists the body's landscapes, each row keeping the landscape's key.
 * Choosing a row records that landscape's key, names it in the place and loads the fields with
 * signals blocked. The place and the landscape are found again by key on every use, so a rename
 * must update m_landscapeKey in the same step.
 */
#include <gui/QLandscapeSettingDialog.h>

#include <core/model/SceneRedraw.h>
#include <foundation/Cp932.h>
#include <foundation/qt/Boxes.h>
#include <gui/FormWidgets.h>
#include <gui/PlaceBody.h>
#include <gui/ToolStatements.h>
#include <solarsystem/SolarSystemModel.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sets the range before the value, so the initial value is clamped into [min, max]. These setValue
// calls run before connectSlotsByName and so reach no slot.
QDoubleSpinBox* spinBox(
    QWidget* parent, const char* name, double min, double max, double step, double initial)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setValue(initial);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

} // namespace

QLandscapeSettingDialog::QLandscapeSettingDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::WindowSystemMenuHint)
{
    buildForm();
    // Must follow buildForm: it joins each on_<objectName>_<signal> slot to the child with that
    // object name, so renaming a widget in buildForm silently cuts its slot off.
    QMetaObject::connectSlotsByName(this);
    // The size is fixed at the layout's size hint, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

QLandscapeSettingDialog::~QLandscapeSettingDialog() = default;

void QLandscapeSettingDialog::buildForm()
{
    setObjectName(QStringLiteral("QLandscapeSettingDialog"));
    setWindowTitle(tr("Landscape Setting"));

    m_list = new QListWidget(this);
    // The object names given in this method are the ones the slot names match; "listWidget",
    // "nameEdit", "fileNameEdit", "fileNameButton", the three spin box names and "addButton",
    // "removeButton" and "closeButton" each carry a slot.
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setMinimumWidth(140);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameEdit"));
    auto* row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("hboxLayout2"));
    row2->addWidget(makeLabel(this, "nameLabel", tr("Name")));
    row2->addWidget(m_name);
    row2->addStretch();

    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("fileNameEdit"));
    m_fileButton = new QToolButton(this);
    m_fileButton->setObjectName(QStringLiteral("fileNameButton"));
    m_fileButton->setText(QStringLiteral("..."));
    auto* row3 = new QHBoxLayout;
    row3->setObjectName(QStringLiteral("hboxLayout3"));
    row3->addWidget(makeLabel(this, "fileNameLabel", tr("Filename")));
    row3->addWidget(m_fileName);
    row3->addWidget(m_fileButton);

    m_horOffset = spinBox(this, "horOffsetSpinBox", -180, 180, 1, 0);
    m_vertOffset = spinBox(this, "vertOffsetSpinBox", -4, 4, 0.01, 0);
    m_vertScale = spinBox(this, "vertScaleSpinBox", 0, 10, 0.01, 1);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(makeLabel(this, "horizontalLabel", tr("Horizontal")), 0, 0);
    grid->addWidget(makeLabel(this, "horOffsetLabel", tr("Offset")), 0, 1);
    grid->addWidget(m_horOffset, 0, 2);
    grid->addWidget(makeLabel(this, "verticalLabel", tr("Vertical")), 1, 0);
    grid->addWidget(makeLabel(this, "vertOffsetLabel", tr("Offset")), 1, 1);
    grid->addWidget(m_vertOffset, 1, 2);
    grid->addWidget(makeLabel(this, "vertScaleLabel", tr("Scale")), 1, 3);
    grid->addWidget(m_vertScale, 1, 4);

    m_add = makeButton(this, "addButton", tr("Add"));
    m_remove = makeButton(this, "removeButton", tr("Remove"));
    auto* row4 = new QHBoxLayout;
    row4->setObjectName(QStringLiteral("hboxLayout4"));
    row4->addWidget(m_add);
    row4->addWidget(m_remove);
    row4->addStretch();
    m_close = makeButton(this, "closeButton", tr("Close"));
    auto* row5 = new QHBoxLayout;
    row5->setObjectName(QStringLiteral("hboxLayout5"));
    row5->addStretch();
    row5->addWidget(m_close);

    auto* right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("vboxLayout"));
    right->addLayout(row2);
    right->addLayout(row3);
    right->addLayout(grid);
    right->addLayout(row4);
    right->addLayout(row5);
    auto* left = new QHBoxLayout;
    left->setObjectName(QStringLiteral("hboxLayout1"));
    left->addWidget(m_list);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("hboxLayout"));
    outer->addLayout(left);
    outer->addLayout(right);
    resize(QSize(403, 184).expandedTo(minimumSizeHint()));
}

Landscape* QLandscapeSettingDialog::currentLandscape()
{
    // An empty key means no landscape is selected. The lookup runs on each call, so no Landscape
    // pointer is kept between slots.
    return m_landscapeKey.empty() ? nullptr : solarSystemModel().places.findLandscape(m_landscapeKey);
}

Place* QLandscapeSettingDialog::place()
{
    return m_placeKey.empty() ? nullptr : solarSystemModel().places.findPlace(m_placeKey);
}

void QLandscapeSettingDialog::fillList(Place* place)
{
    // With no place the method returns before touching the recorded place key or the list.
    if (!place)
        return;
    m_placeKey = place->key;
    const std::string landscapeName = place->landscape;
    const PlaceBody body = currentPlaceBody();
    PlaceList& store = solarSystemModel().places;
    int select = -1;
    {
        // The list's signals are blocked while it is cleared and refilled, so emptying it and
        // adding rows never reach on_listWidget_currentRowChanged and never give the place a
        // landscape on the way.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (int i = 0; i < store.landscapeCount(); ++i) {
            const Landscape& landscape = *store.landscapeAt(i);
            // Only landscapes of the current body are listed; an invalid body lists none, and the
            // list is then left empty.
            if (!body.isValid() || landscape.bodyKind != body.kind || landscape.bodyIndex != body.index)
                continue;
            auto* item = new QListWidgetItem(cp932ToQString(landscape.name), m_list);
            item->setData(Qt::UserRole, keyData(landscape.key));
            if (landscape.name == landscapeName)
                select = m_list->count() - 1;
        }
    }
    // Making the matched row current after the blocker is gone fires the row slot once, which
    // loads the fields. If no landscape has the place's name, no row becomes current and the
    // fields keep their old text.
    if (select >= 0)
        m_list->setCurrentRow(select);
}

void QLandscapeSettingDialog::on_listWidget_currentRowChanged(int row)
{
    // A row of -1, or a row whose key no longer finds a landscape, changes nothing.
    Landscape* landscape
        = row >= 0 ? solarSystemModel().places.findLandscape(keyOfItem(m_list->item(row))) : nullptr;
    if (!landscape)
        return;
    m_landscapeKey = landscape->key;
    // Every change of row, including the one fillList makes, names the landscape in the place and
    // redraws.
    if (Place* p = place()) {
        p->landscape = landscape->name;
        requestSceneRedraw();
    }
    {
        // The fields are filled with their signals blocked, so loading them does not run the edit
        // slots, which would otherwise write the same values back or rename the landscape.
        const QSignalBlocker b1(m_name), b2(m_fileName), b3(m_horOffset), b4(m_vertOffset), b5(m_vertScale);
        m_name->setText(cp932ToQString(landscape->name));
        m_fileName->setText(cp932ToQString(landscape->file));
        m_horOffset->setValue(landscape->rotation);
        m_vertOffset->setValue(landscape->verticalOffset);
        m_vertScale->setValue(landscape->verticalScale);
    }
    // This is the only place the Remove button's state is set: the landscape in the first row
    // cannot be removed through it.
    m_remove->setEnabled(row != 0);
}

// Runs on every keystroke, so typing renames the landscape step by step. Text with any non-ASCII
// character puts the stored name back in the field, with signals blocked, and shows a warning.
void QLandscapeSettingDialog::on_nameEdit_textChanged(const QString& text)
{
    Landscape* landscape = currentLandscape();
    if (!landscape)
        return;
    if (!isAscii(text)) {
        {
            const QSignalBlocker block(m_name);
            m_name->setText(cp932ToQString(landscape->name));
        }
        showWarning(this, tr("Landscape Setting"), tr("Name must consist of ascii characters."));
        m_name->setFocus();
        return;
    }
    QString stripped = text;
    // Dots are dropped from the stored name, so "Moon.Base" is stored as "MoonBase", while the
    // field keeps showing what was typed.
    stripped.remove(QLatin1Char('.'));
    std::string name = stripped.toStdString();
    if (name.empty())
        return; // a landscape without a name cannot be named by a place
    const PlaceBody body = currentPlaceBody();
    PlaceList& store = solarSystemModel().places;
    // The name is checked as a key of this body, with the landscape itself passed in. A taken name
    // gives a warning and then the first free name from firstFreeName, which is shown in the field
    // with its signal blocked so that showing it does not call this slot again.
    if (!store.isLandscapeNameFree(body.keyOf(name), landscape)) {
        showWarning(this, tr("Landscape Setting"), tr("Same landscape name exists on the celestial body."));
        name = firstFreeName(
            name, [&](const std::string& n) { return store.isLandscapeNameFree(body.keyOf(n), landscape); });
        const QSignalBlocker block(m_name);
        m_name->setText(QString::fromStdString(name));
    }
    const std::string oldKey = landscape->key;
    const std::string oldName = landscape->name;
    landscape->key = body.keyOf(name);
    landscape->name = name;
    // The record's key changes along with its name, so the recorded key is updated right away;
    // otherwise currentLandscape would find nothing from here on.
    m_landscapeKey = landscape->key;
    // The row that held the old key gets the new key and name, so later lookups from the list
    // still find this record.
    for (int row = 0; row < m_list->count(); ++row) {
        if (keyOfItem(m_list->item(row)) == oldKey) {
            m_list->item(row)->setData(Qt::UserRole, keyData(landscape->key));
            m_list->item(row)->setText(QString::fromStdString(name));
        }
    }
    // Every place of the body that named the landscape follows it.
    for (int i = 0; i < store.placeCount(); ++i) {
        Place& p = *store.placeAt(i);
        if (p.bodyKind == body.kind && p.bodyIndex == body.index && p.landscape == oldName)
            p.landscape = name;
    }
    // The dialog's own place is renamed as well, even when it lies outside the body loop above.
    if (Place* p = place())
        p->landscape = name;
}

void QLandscapeSettingDialog::on_fileNameEdit_editingFinished()
{
    Landscape* landscape = currentLandscape();
    if (!landscape)
        return;
    // The field is converted to CP932 and compared with the record, so an edit that ends with the
    // same file neither changes the record nor redraws.
    const std::string file = qStringToCp932(m_fileName->text());
    if (file == landscape->file)
        return;
    landscape->file = file; // the place drawer reads the new image
    requestSceneRedraw();
}

void QLandscapeSettingDialog::on_fileNameButton_clicked()
{
    fileBox(this, BoxRun::Open, FileBoxMode::Open, m_fileName->text(), QStringLiteral("./textures/"),
        tr("Landscape Images (*.png)"), [this](const QString& chosen) {
            // An empty choice changes nothing.
            if (chosen.isEmpty())
                return;
            // The chosen path is made relative to the working directory and given forward slashes.
            // For example, with the working directory C:/app, the choice C:\app\textures\hill.png
            // becomes "textures/hill.png".
            QString relative = QDir::current().relativeFilePath(chosen);
            relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
            m_fileName->setText(relative);
            // setText does not emit editingFinished, so the slot is called directly to store the
            // file and redraw.
            on_fileNameEdit_editingFinished();
        });
}

void QLandscapeSettingDialog::on_horOffsetSpinBox_valueChanged(double value)
{
    // The three spin box slots run only for user changes, since every load of the fields blocks
    // their signals. With no selected landscape, the value is ignored.
    if (Landscape* landscape = currentLandscape()) {
        landscape->rotation = float(value);
        requestSceneRedraw();
    }
}

void QLandscapeSettingDialog::on_vertOffsetSpinBox_valueChanged(double value)
{
    if (Landscape* landscape = currentLandscape()) {
        landscape->verticalOffset = float(value);
        requestSceneRedraw();
    }
}

void QLandscapeSettingDialog::on_vertScaleSpinBox_valueChanged(double value)
{
    if (Landscape* landscape = currentLandscape()) {
        landscape->verticalScale = float(value);
        requestSceneRedraw();
    }
}

void QLandscapeSettingDialog::on_addButton_clicked()
{
    const PlaceBody body = currentPlaceBody();
    // With no valid body nothing is added.
    if (!body.isValid())
        return;
    PlaceList& store = solarSystemModel().places;
    // A name counts as free when the body's key made from it finds no landscape.
    const std::string name = firstFreeName(
        "Landscape", [&](const std::string& n) { return !store.findLandscape(body.keyOf(n)); });
    store.addLandscape(body.key, name, "", 0.25f, 0.0f, 0.0f);
    // The list is refilled only when a place is recorded. Refilling puts the place's own landscape
    // back as the current row.
    if (Place* p = place())
        fillList(p);
    // Making the last row current fires the row slot, which loads that row's landscape and names
    // it in the place.
    if (m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1);
}

void QLandscapeSettingDialog::on_removeButton_clicked()
{
    Landscape* landscape = currentLandscape();
    if (!landscape)
        return;
    const std::string key = landscape->key;
    solarSystemModel().places.removeLandscape(key);
    // The key is cleared before the row is taken. If taking the current row moves the list to
    // another row, the row slot records that landscape's key instead.
    m_landscapeKey.clear();
    for (int row = 0; row < m_list->count(); ++row) {
        if (keyOfItem(m_list->item(row)) == key) {
            delete m_list->takeItem(row);
            break;
        }
    }
}

void QLandscapeSettingDialog::on_closeButton_clicked()
{
    // Only hides the dialog; every edit is already in the store.
    close();
}
