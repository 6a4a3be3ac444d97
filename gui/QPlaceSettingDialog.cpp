/*
 * Edits the places of the body the camera is on: the list shows that body's places in store order,
 * and the map, name, display name, longitude, latitude, label and landscape fields show and change
 * the selected one. m_currentKey names the selected place, and each edit slot looks it up again by
 * key and writes straight into its record in solarSystemModel().places. refresh rebuilds the list
 * and combo boxes with field signals blocked, so filling them writes nothing into a place, then
 * selects the camera's current target. Dragging rows reorders the body's places in the store, and
 * Save writes the whole list as a script unless the places file did not load whole.
 */
#include <gui/QPlaceSettingDialog.h>

#include <core/host/ConsoleLine.h>
#include <core/host/StartupScripts.h>
#include <core/model/ScreenModes.h>
#include <core/registries/CameraTarget.h>
#include <foundation/Cp932.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/qt/Boxes.h>
#include <gui/FormWidgets.h>
#include <gui/PlaceBody.h>
#include <gui/QLandscapeSettingDialog.h>
#include <gui/QMapWidget.h>
#include <gui/QPlaceListWidget.h>
#include <gui/ToolStatements.h>
#include <scripting/Camera.h>
#include <solarsystem/SolarSystemModel.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>
#include <vector>

namespace {

// Removes every '.' from the text, so "Mt.Fuji" becomes "MtFuji"; names and display names are
// stored without dots.
QString withoutDots(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('.'));
    return out;
}

// Longitude boxes wrap, so stepping up past 180 continues from -180; latitude boxes stop at ±90.
QDoubleSpinBox* degreesBox(QWidget* parent, const char* name, double limit, bool wrapping)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-limit, limit);
    box->setWrapping(wrapping);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumWidth(60);
    return box;
}

// A place belongs to a body when both its body kind and its body index match.
bool belongsTo(const Place& place, const PlaceBody& body)
{
    return place.bodyKind == body.kind && place.bodyIndex == body.index;
}

} // namespace

// buildForm has to come first: connectSlotsByName links the on_<objectName>_<signal> slots to the
// children by the object names buildForm gives them.
QPlaceSettingDialog::QPlaceSettingDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::WindowSystemMenuHint)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    // setPosition and reorderPlaces do not follow the slot naming pattern, so they are connected
    // by hand.
    connect(m_map, &QMapWidget::positionChanged, this, &QPlaceSettingDialog::setPosition);
    connect(m_list, &QPlaceListWidget::reordered, this, &QPlaceSettingDialog::reorderPlaces);
}

QPlaceSettingDialog::~QPlaceSettingDialog() = default;

// Object names here are not cosmetic: renaming a widget silently unlinks its on_..._ slot.
void QPlaceSettingDialog::buildForm()
{
    setObjectName(QStringLiteral("QPlaceSettingDialog"));
    setWindowTitle(tr("Place Setting"));

    m_list = new QPlaceListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setMinimumWidth(140);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);

    m_map = new QMapWidget(this);
    m_map->setObjectName(QStringLiteral("mapWidget"));
    m_map->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_map->setFixedSize(320, 160);
    m_map->setSizeIncrement(2, 1);
    m_map->setFrameShape(QFrame::StyledPanel);
    m_map->setFrameShadow(QFrame::Sunken);
    m_map->setScaledContents(true);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_lon = degreesBox(this, "lonSpinBox", 180, true);
    m_lat = degreesBox(this, "latSpinBox", 90, false);
    auto* row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("hboxLayout2"));
    row2->addWidget(makeLabel(this, "nameLabel", tr("Name")));
    row2->addWidget(m_name);
    row2->addWidget(makeLabel(this, "lonLabel", tr("Lon.")));
    row2->addWidget(m_lon);
    row2->addWidget(makeLabel(this, "latLabel", tr("Lat.")));
    row2->addWidget(m_lat);
    row2->addStretch();

    m_displayName = new QLineEdit(this);
    m_displayName->setObjectName(QStringLiteral("displayNameEdit"));
    auto* row3 = new QHBoxLayout;
    row3->setObjectName(QStringLiteral("hboxLayout3"));
    row3->addWidget(makeLabel(this, "displayNameLabel", tr("Display Name")));
    row3->addWidget(m_displayName);

    m_labelGroup = new QComboBox(this);
    m_labelGroup->setObjectName(QStringLiteral("labelGroupComboBox"));
    m_labelGroup->setMinimumWidth(80);
    m_landscape = new QComboBox(this);
    m_landscape->setObjectName(QStringLiteral("landscapeComboBox"));
    m_landscape->setMinimumWidth(80);
    m_landscapeButton = new QToolButton(this);
    m_landscapeButton->setObjectName(QStringLiteral("landscapeButton"));
    m_landscapeButton->setText(QStringLiteral("..."));
    auto* row4 = new QHBoxLayout;
    row4->setObjectName(QStringLiteral("hboxLayout4"));
    row4->addWidget(makeLabel(this, "labelGroupLabel", tr("Label")));
    row4->addWidget(m_labelGroup);
    row4->addSpacing(4);
    row4->addWidget(makeLabel(this, "landscapeLabel", tr("Landscape")));
    row4->addWidget(m_landscape);
    row4->addWidget(m_landscapeButton);
    row4->addStretch();

    m_add = makeButton(this, "addButton", tr("Add"));
    m_remove = makeButton(this, "removeButton", tr("Remove"));
    auto* row5 = new QHBoxLayout;
    row5->setObjectName(QStringLiteral("hboxLayout5"));
    row5->addWidget(m_add);
    row5->addWidget(m_remove);
    row5->addStretch();
    m_addRefused = makeLabel(this, "addRefusedLabel", QString());
    m_addRefused->setWordWrap(true);
    m_addRefused->hide();

    m_save = makeButton(this, "saveButton", tr("Save"));
    m_close = makeButton(this, "closeButton", tr("Close"));
    // Close is not the default button, so Return in a field does not shut the window.
    m_close->setDefault(false);
    auto* row6 = new QHBoxLayout;
    row6->setObjectName(QStringLiteral("hboxLayout6"));
    row6->addStretch();
    row6->addWidget(m_save);
    row6->addWidget(m_close);

    m_placesFileNotice = makeLabel(this, "placesFileLabel", QString());
    m_placesFileNotice->setWordWrap(true);
    m_placesFileNotice->hide();

    auto* right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("vboxLayout"));
    right->addWidget(m_placesFileNotice);
    right->addWidget(m_map);
    right->addLayout(row2);
    right->addLayout(row3);
    right->addLayout(row4);
    right->addLayout(row5);
    right->addWidget(m_addRefused);
    right->addStretch();
    right->addLayout(row6);
    auto* inner = new QHBoxLayout;
    inner->setObjectName(QStringLiteral("hboxLayout1"));
    inner->addWidget(m_list);
    inner->addLayout(right);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("hboxLayout"));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(inner);

    // Tab moves from the list through the fields in reading order, ending at Close.
    QWidget* order[] = { m_list, m_name, m_lon, m_lat, m_displayName, m_labelGroup, m_landscape,
        m_landscapeButton, m_add, m_remove, m_save, m_close };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Starts at 485 by 328 but never smaller than the layout needs.
    resize(QSize(485, 328).expandedTo(minimumSizeHint()));
}

void QPlaceSettingDialog::readWindowSettings()
{
    // The body's map picture and lists: a window that stays hidden loads them when first shown.
    m_refreshWhenShown = true;
    ToolWindow::readWindowSettings();
}

// The refresh requested by readWindowSettings runs before the base class shows the window, so it
// appears already filled.
void QPlaceSettingDialog::showEvent(QShowEvent* event)
{
    if (m_refreshWhenShown)
        refresh();
    QDialog::showEvent(event);
}

// Looked up afresh each time, since adding, removing or reordering places can move the record the
// key names; with no key it gives null, which makes every edit slot do nothing.
Place* QPlaceSettingDialog::currentPlace()
{
    return m_currentKey.empty() ? nullptr : solarSystemModel().places.findPlace(m_currentKey);
}

// The list is not among these: refresh blocks it separately.
void QPlaceSettingDialog::blockFieldSignals(bool block)
{
    for (QObject* o : std::initializer_list<QObject*> {
             m_map, m_name, m_displayName, m_lon, m_lat, m_labelGroup, m_landscape })
        o->blockSignals(block);
}

// Clearing m_currentKey is what stops later field signals from writing into the place that was
// shown.
void QPlaceSettingDialog::clearFields()
{
    m_name->clear();
    m_displayName->clear();
    m_lon->setValue(0);
    m_lat->setValue(0);
    m_labelGroup->setCurrentIndex(0);
    m_landscape->setCurrentIndex(0);
    m_currentKey.clear();
}

void QPlaceSettingDialog::setFieldsEnabled(bool on)
{
    for (QWidget* w : { static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_displayName),
             static_cast<QWidget*>(m_lon), static_cast<QWidget*>(m_lat), static_cast<QWidget*>(m_labelGroup),
             static_cast<QWidget*>(m_landscape), static_cast<QWidget*>(m_landscapeButton) })
        w->setEnabled(on);
}

// Lists the body's own landscapes, plus the kind's shared "Default" that a body without one falls
// back to.
void QPlaceSettingDialog::fillLandscapes()
{
    const PlaceBody body = currentPlaceBody();
    PlaceList& store = solarSystemModel().places;
    m_landscape->clear();
    if (!body.isValid())
        return;
    // A body without a "Default" of its own shows its places the kind's shared "Default", which is
    // then listed under that name with the body's own landscapes.
    const Landscape* shared = store.landscapeUsed(body.kind, body.index, "Default");
    for (int i = 0; i < store.landscapeCount(); ++i) {
        const Landscape* landscape = store.landscapeAt(i);
        if ((landscape->bodyKind == body.kind && landscape->bodyIndex == body.index) || landscape == shared)
            m_landscape->addItem(cp932ToQString(landscape->name));
    }
}

// Drops the map picture while the window is hidden.
void QPlaceSettingDialog::hideEvent(QHideEvent* event)
{
    m_mapShown = false;
    m_map->setPixmap(QPixmap());
    QDialog::hideEvent(event);
}

// Field and list signals stay blocked while everything is rebuilt: clearing m_labelGroup, for one,
// would otherwise fire its slot and write an empty or wrong group into the selected place.
void QPlaceSettingDialog::refresh()
{
    m_refreshWhenShown = false;
    m_addRefused->hide();
    showPlacesFileNotice();
    m_list->blockSignals(true);
    blockFieldSignals(true);
    m_map->setMarkerShown(false);
    setFieldsEnabled(false);

    const PlaceBody body = currentPlaceBody();
    // The map picture is loaded only while the window is shown; an invalid body or missing image
    // leaves an empty map.
    const QString image = body.isValid() ? mapImagePath(body.textureFile) : QString();
    const bool shown = m_mapShown || isVisible();
    m_map->setPixmap(image.isEmpty() || !shown ? QPixmap() : QPixmap(image));

    PlaceList& store = solarSystemModel().places;
    m_list->clear();
    // An invalid body leaves the list empty.
    for (int i = 0; body.isValid() && i < store.placeCount(); ++i) {
        const Place& place = *store.placeAt(i);
        if (!belongsTo(place, body))
            continue;
        auto* item = new QListWidgetItem(cp932ToQString(place.text), m_list);
        // The row keeps the place's key, which keyOfItem reads back to find the place whatever
        // text the row shows.
        item->setData(Qt::UserRole, keyData(place.key));
    }
    m_list->clearFocus();

    m_labelGroup->clear();
    for (int i = 0; i < store.labelGroupCount(); ++i)
        m_labelGroup->addItem(cp932ToQString(store.labelGroupAt(i)->name));
    fillLandscapes();

    clearFields();
    blockFieldSignals(false);
    m_list->blockSignals(false);

    // Add and Remove work only on a valid body.
    m_add->setEnabled(body.isValid());
    m_remove->setEnabled(body.isValid());
    // Runs after the signals are unblocked, so the selection it makes fills the fields.
    if (body.isValid())
        selectCurrentPlace();
}

// The notice shows only when the places file did not load whole at the start.
void QPlaceSettingDialog::showPlacesFileNotice()
{
    const PlacesFileRun& run = placesFileRun();
    m_placesFileNotice->setVisible(!run.whole());
    if (run.whole())
        return;
    m_placesFileNotice->setText(
        tr("%1 did not load whole at the start (%2): its places are not all listed, and Save keeps the file "
           "as it is.")
            .arg(QString::fromStdString(run.path), cp932ToQString(run.error)));
    // Its own room, as tall as its text is at the narrowest the column can be (the map's width): the
    // minimum size a layout gives its window leaves out a wrapped text's height, so the window would
    // keep its size and the map be pushed over the row below it.
    m_placesFileNotice->setMinimumHeight(m_placesFileNotice->heightForWidth(m_map->width()));
    if (isVisible())
        keepOnScreen(this); // the notice makes the window taller
}

// A target with a sub-name is a place: its row is selected when it is in the list.
void QPlaceSettingDialog::selectCurrentPlace()
{
    const TargetRef& target = cameraTarget().target;
    if (!target.subName().empty()) {
        for (int row = 0; row < m_list->count(); ++row) {
            if (keyOfItem(m_list->item(row)) == target.name()) {
                m_list->setCurrentRow(row);
                on_listWidget_itemClicked(m_list->item(row)); // when the row was current already
                return;
            }
        }
        // A place target missing from this list leaves the fields as refresh cleared them.
        return;
    }
    // With no place targeted, nothing is selected and the fields are cleared and disabled.
    m_list->clearSelection();
    m_close->setFocus();
    on_listWidget_itemClicked(nullptr);
}

// Keyboard moves in the list change the selection without a click, so they are handled here too.
void QPlaceSettingDialog::on_listWidget_itemSelectionChanged()
{
    on_listWidget_itemClicked(m_list->currentItem());
}

// Shows the place the row names, moving the camera to it; a null item, or a key not in the store,
// clears and disables the fields.
void QPlaceSettingDialog::on_listWidget_itemClicked(QListWidgetItem* item)
{
    const std::string key = keyOfItem(item);
    Place* place = key.empty() ? nullptr : solarSystemModel().places.findPlace(key);
    if (place && key == m_currentKey)
        return; // already selected (a click also changes the selection)
    blockFieldSignals(true);
    if (place) {
        // The camera moves to the place unless it is there already.
        if (cameraTarget().targetName() != place->key)
            vln::Camera::instance()->setTargetTo(place->key);
        // The move may have come back here through the main window (selectCurrentPlace).
        blockFieldSignals(true);
        // The pointer is not trusted across the camera move; it is fetched again by key.
        place = solarSystemModel().places.findPlace(key);
    }
    if (place) {
        m_map->setMarkerPosition(place->longitude, place->latitude);
        m_name->setText(cp932ToQString(place->name));
        m_displayName->setText(cp932ToQString(place->text));
        m_lon->setValue(place->longitude);
        m_lat->setValue(place->latitude);
        // A group missing from the combo shows the first entry; the place's own group is not
        // changed, since the combo's signals are blocked.
        const int group = m_labelGroup->findText(
            cp932ToQString(place->labelGroup), Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_labelGroup->setCurrentIndex(group >= 0 ? group : 0);
        m_currentKey = key;
        // Set after m_currentKey, because updateLandscapeComboBox finds the place through it.
        updateLandscapeComboBox();
    } else {
        clearFields();
    }
    m_map->setMarkerShown(place != nullptr);
    setFieldsEnabled(place != nullptr);
    blockFieldSignals(false);
}

// Renames the selected place, which changes its key, so the list rows and m_currentKey follow the
// new key.
void QPlaceSettingDialog::on_nameEdit_textChanged(const QString& text)
{
    Place* place = currentPlace();
    if (!place)
        return;
    // A non-ASCII name puts the stored name back and keeps focus in the field.
    if (!isAscii(text)) {
        {
            const QSignalBlocker block(m_name);
            m_name->setText(cp932ToQString(place->name));
        }
        showWarning(this, tr("Place Setting"), tr("Name must consist of ascii characters."));
        m_name->setFocus();
        return;
    }
    // The field keeps any dots the user typed; only the stored name drops them.
    std::string name = withoutDots(text).toStdString();
    if (name.empty())
        return; // a place without a name would not come back from the places file
    const PlaceBody body = currentPlaceBody();
    PlaceList& store = solarSystemModel().places;
    // On a clash firstFreeName picks a name free on this body, and the field is set to it without
    // re-entering this slot.
    if (!store.isPlaceNameFree(body.keyOf(name), place)) {
        showWarning(this, tr("Place Setting"), tr("Same place name exists on the celestial body."));
        name = firstFreeName(
            name, [&](const std::string& n) { return store.isPlaceNameFree(body.keyOf(n), place); });
        const QSignalBlocker block(m_name);
        m_name->setText(QString::fromStdString(name));
    }
    const std::string oldKey = place->key;
    place->key = body.keyOf(name);
    place->name = name;
    m_currentKey = place->key;
    // Without this the row would still hold the old key and could no longer find the place.
    for (int row = 0; row < m_list->count(); ++row) {
        if (keyOfItem(m_list->item(row)) == oldKey)
            m_list->item(row)->setData(Qt::UserRole, keyData(place->key));
    }
}

// The display name is what the list rows show, so the matching row's text is updated along with
// the record.
void QPlaceSettingDialog::on_displayNameEdit_textChanged(const QString& text)
{
    Place* place = currentPlace();
    if (!place)
        return;
    const QString shown = withoutDots(text);
    place->text = qStringToCp932(shown);
    for (int row = 0; row < m_list->count(); ++row) {
        if (keyOfItem(m_list->item(row)) == place->key)
            m_list->item(row)->setText(shown);
    }
}

// Either spin box sends both values; setPosition blocks the boxes while it writes them back.
void QPlaceSettingDialog::on_lonSpinBox_valueChanged(double)
{
    setPosition(m_lon->value(), m_lat->value());
    m_map->setMarkerPosition(m_lon->value(), m_lat->value());
}

// The argument is unused: the longitude handler reads both boxes.
void QPlaceSettingDialog::on_latSpinBox_valueChanged(double)
{
    on_lonSpinBox_valueChanged(0);
}

// Also reached from the map's positionChanged, so a click on the map moves the selected place too.
void QPlaceSettingDialog::setPosition(double longitude, double latitude)
{
    Place* place = currentPlace();
    if (!place)
        return;
    // What is stored is what the fields show: latitude within the poles, longitude within ±180.
    latitude = std::clamp(latitude, -90.0, 90.0);
    longitude = std::remainder(longitude, 360.0);
    // Setting the boxes below must not re-enter on_lonSpinBox_valueChanged.
    const QSignalBlocker blockLon(m_lon);
    const QSignalBlocker blockLat(m_lat);
    place->longitude = float(longitude);
    place->latitude = float(latitude);
    m_map->setMarkerPosition(longitude, latitude);
    // The camera is re-targeted at the place so the view follows the new position.
    vln::Camera::instance()->setTarget(place->key);
    m_lon->setValue(longitude);
    m_lat->setValue(latitude);
}

// Reached only while signals are unblocked, that is, when the user picks a group.
void QPlaceSettingDialog::on_labelGroupComboBox_currentIndexChanged(int)
{
    if (Place* place = currentPlace())
        place->labelGroup = qStringToCp932(m_labelGroup->currentText());
}

// Stores the landscape name as shown in the combo, so the shared "Default" is stored by that name.
void QPlaceSettingDialog::on_landscapeComboBox_currentIndexChanged(int)
{
    if (Place* place = currentPlace())
        place->landscape = qStringToCp932(m_landscape->currentText());
}

// The landscape editor can add or change landscapes; its landscapeChanged keeps the selection
// current while it is open.
void QPlaceSettingDialog::on_landscapeButton_clicked()
{
    auto* editor = new QLandscapeSettingDialog(this);
    connect(editor, &QLandscapeSettingDialog::landscapeChanged, this,
        &QPlaceSettingDialog::updateLandscapeComboBox);
    editor->fillList(currentPlace());
    // When it finishes, the combo is filled again with its signals blocked, so the refill does not
    // change the place's landscape, then the place's landscape is selected.
    runBox(editor, BoxRun::Open, [this](int) {
        const QSignalBlocker block(m_landscape);
        fillLandscapes();
        updateLandscapeComboBox();
    });
}

// Adds a place called "Place", or the first free name firstFreeName gives from it, at the landing
// position from screenModes, with display text "New Place" and an empty label group and landscape.
void QPlaceSettingDialog::on_addButton_clicked()
{
    const PlaceBody body = currentPlaceBody();
    if (!body.isValid())
        return;
    const PlaceList& store = solarSystemModel().places;
    const std::string name
        = firstFreeName("Place", [&](const std::string& n) { return !store.findPlace(body.keyOf(n)); });
    const PlaceAddResult added
        = solarSystemModel().places.addPlace(body.keyOf(name), qStringToCp932(tr("New Place")),
            screenModes().landingLongitude, screenModes().landingLatitude, "", "");
    // A refused add leaves no place selected, so that the next edit is not taken for the new
    // place.
    if (added != PlaceAddResult::Added) {
        // Nothing new to edit: no place stays selected, so that none is taken for the new one.
        m_addRefused->setText(added == PlaceAddResult::Full
                ? tr("No place added: the program keeps at most %1 places.").arg(PlaceList::maxPlaces)
                : tr("No place added."));
        m_addRefused->show();
        keepOnScreen(this); // the line makes the window taller
        m_list->setCurrentItem(nullptr);
        m_list->clearSelection();
        on_listWidget_itemClicked(nullptr);
        return;
    }
    // On success the list is rebuilt and its last row selected.
    refresh();
    if (m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1);
}

// Removes the selected place from the store and from the list.
void QPlaceSettingDialog::on_removeButton_clicked()
{
    Place* place = currentPlace();
    if (!place)
        return;
    const std::string key = place->key;
    solarSystemModel().places.removePlace(key);
    // Cleared first, so a selection change set off by deleting the row finds no current place to
    // show.
    m_currentKey.clear();
    for (int row = 0; row < m_list->count(); ++row) {
        if (keyOfItem(m_list->item(row)) == key) {
            delete m_list->takeItem(row);
            break;
        }
    }
    // Loads the fields for whichever row is now current, or clears them when none is.
    on_listWidget_itemClicked(m_list->currentItem());
}

void QPlaceSettingDialog::on_closeButton_clicked()
{
    close();
}

// Save closes the window only when the places were written.
void QPlaceSettingDialog::on_saveButton_clicked()
{
    // A places file that did not load whole is kept as it is: the store lacks the rest of it.
    const PlacesFileRun& run = placesFileRun();
    if (!run.whole()) {
        showWarning(this, tr("Place Setting"),
            tr("The places are not saved, so that %1 is kept: it did not load whole at the start (%2). "
               "Mend the file, then start the program again.")
                .arg(QString::fromStdString(run.path), cp932ToQString(run.error)));
        return;
    }
    // The localized name of the places file; a failed write is reported with errno and the window
    // stays open.
    const std::string path = localizedFileNameUnchecked("./data/places.dat");
    if (!solarSystemModel().places.writeScript(path)) {
        reportFailedWrite(path, errno, qStringToCp932(tr("The places could not be saved.")));
        return;
    }
    close();
}

// Copies the dragged rows' places in their new list order, then writes them into the slots the
// body's places hold in the store, in store order; other bodies' places keep their slots. For
// example store A1, B1, A2, A3 with list A3, A1, A2 becomes A3, B1, A1, A2.
void QPlaceSettingDialog::reorderPlaces()
{
    PlaceList& store = solarSystemModel().places;
    // Copies are needed: replacing in place would overwrite a record before it had been copied.
    std::vector<Place> copies;
    for (int row = 0; row < m_list->count(); ++row) {
        if (const Place* place = store.findPlace(keyOfItem(m_list->item(row))))
            copies.push_back(*place);
    }
    const PlaceBody body = currentPlaceBody();
    size_t next = 0;
    for (int i = 0; i < store.placeCount() && next < copies.size(); ++i) {
        if (belongsTo(*store.placeAt(i), body))
            store.replacePlace(i, &copies[next++]);
    }
}

// Selects the landscape the place is drawn with, with the combo's signals blocked so that
// selecting it writes nothing back into the place.
void QPlaceSettingDialog::updateLandscapeComboBox()
{
    const QSignalBlocker block(m_landscape);
    Place* place = currentPlace();
    if (!place) {
        // No place selected shows the first landscape.
        m_landscape->setCurrentIndex(0);
        return;
    }
    // The landscape the place is drawn with: a name the body lacks falls back to the "Default".
    const PlaceBody body = currentPlaceBody();
    const Landscape* used = solarSystemModel().places.landscapeUsed(body.kind, body.index, place->landscape);
    if (used)
        m_landscape->setCurrentIndex(
            m_landscape->findText(cp932ToQString(used->name), Qt::MatchExactly | Qt::MatchCaseSensitive));
    else
        m_landscape->setCurrentIndex(0);
}
