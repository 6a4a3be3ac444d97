/*
 * Lists the target registry as a tree grouped by kind and turns the user's actions into Lua
 * statements run through runStatement. refresh() builds the tree with its signals blocked.
 * Check-box clicks then reach applyCheck, which picks the kind by the key's prefix and runs one
 * show/hide or select/deselect call. Selecting an entry fills the type and name fields and the
 * pick registry's selection. Activating an entry, or Go, moves the camera. Each entry keeps its
 * registry key in a hidden second column, and every handler starts from that key; group items have
 * none.
 */
#include <gui/QTargetBrowserDialog.h>

#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/TargetRegistry.h>
#include <foundation/Cp932.h>
#include <foundation/LuaQuote.h>
#include <gui/ToolStatements.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Hidden column that holds each entry's registry key in Latin-1; group items leave it empty, so
// keyOf returns "" for them.
constexpr int KeyColumn = 1;

// The type items: the untranslated prefix (item data) starts the typed key.
const char* const kTypePrefixes[] = { "Sun", "Planet.", "Satellite.", "Spacecraft.", "Asteroid.", "TNO.",
    "Star.", "Constel.", "Galaxy.", "GC.", "Other." };
// The type item of a key's kind part; -1 for none (comets among them).
int typeIndexOfKind(std::string_view kind)
{
    // Same order as kTypePrefixes without the dot, so a match is also the index of the type combo
    // item. A kind not listed here returns -1 and leaves the combo as it is.
    static const char* const kinds[] = { "Sun", "Planet", "Satellite", "Spacecraft", "Asteroid", "TNO",
        "Star", "Constel", "Galaxy", "GC", "Other" };
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        if (kind == kinds[i])
            return i;
    }
    return -1;
}

// An empty string for a null item or a group item; every handler uses that to ignore it.
std::string keyOf(const QTreeWidgetItem* item)
{
    return item ? item->text(KeyColumn).toLatin1().toStdString() : std::string();
}

// A text shorter than the prefix compares unequal, so it is not taken as a match.
bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Group items are never selectable, so only entries can become the browser's selection.
QTreeWidgetItem* groupItem(QTreeWidgetItem* parent, const QString& text, bool checkable, bool checked = false)
{
    auto* item = new QTreeWidgetItem(parent, { text });
    item->setFlags(checkable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled);
    if (checkable)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// The shown name comes from CP932 and the key is kept in Latin-1; keyOf reads it back the same
// way.
QTreeWidgetItem* entryItem(QTreeWidgetItem* parent, const QString& display, const std::string& key)
{
    auto* item
        = new QTreeWidgetItem(parent, { display, QString::fromLatin1(key.data(), qsizetype(key.size())) });
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTreeWidgetItem* registryItem(QTreeWidgetItem* parent, int kind, int i)
{
    const TargetRegistry& registry = TargetRegistry::instance();
    return entryItem(parent, cp932ToQString(registry.displayName(kind, i)), registry.name(kind, i));
}

// Sets the flag first, so the check box is shown and clicks reach itemChanged.
void makeCheckable(QTreeWidgetItem* item, bool checked)
{
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Entries of one kind under `parent`, each checked by `visible`(catalogue index, name after the
// prefix) when given.
void addEntries(QTreeWidgetItem* parent, int kind,
    const std::function<bool(int32_t index, const std::string& name)>& visible = nullptr)
{
    const TargetRegistry& registry = TargetRegistry::instance();
    // The kind prefix plus one for its dot. A key no longer than that gives the callback an empty
    // name.
    const size_t prefix = targetKindPrefix(kind).size() + 1;
    for (int i = 0; i < registry.count(kind); ++i) {
        QTreeWidgetItem* item = registryItem(parent, kind, i);
        if (visible) {
            const std::string name = registry.name(kind, i);
            makeCheckable(item,
                visible(registry.catalogueIndex(kind, i), name.size() > prefix ? name.substr(prefix) : ""));
        }
    }
}

// Skips children without a check box, such as the Pluto item among the TNOs.
void setChildrenChecked(QTreeWidgetItem* category, Qt::CheckState state)
{
    for (int i = 0; i < category->childCount(); ++i) {
        QTreeWidgetItem* child = category->child(i);
        if (child->flags() & Qt::ItemIsUserCheckable)
            child->setCheckState(0, state);
    }
}

} // namespace

// Falls back to one static default reader of the loaded catalogues while setMarks has given none.
const TargetMarks& QTargetBrowserDialog::marks() const
{
    static const TargetMarks loaded;
    return m_marks ? *m_marks : loaded;
}

QTargetBrowserDialog::QTargetBrowserDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::WindowSystemMenuHint)
    , ToolWindow(ToolId::TargetBrowser)
{
    // The object names set in buildForm must exist before connectSlotsByName, which wires the
    // on_treeWidget_… and on_jumpButton_… slots by those names.
    buildForm();
    QMetaObject::connectSlotsByName(this);
    m_tree->header()->hide();
}

QTargetBrowserDialog::~QTargetBrowserDialog() = default;

void QTargetBrowserDialog::buildForm()
{
    setObjectName(QStringLiteral("QTargetBrowserDialog"));
    setWindowTitle(tr("Target Browser"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    // Two columns: the name, and the hidden key.
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({ tr("Name") });
    m_tree->setColumnHidden(KeyColumn, true);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("typeComboBox"));
    // The shown text is translated, while the item data keeps the untranslated prefix that
    // on_jumpButton_clicked puts in front of the typed name.
    for (const char* prefix : kTypePrefixes)
        m_type->addItem(tr(prefix), QString::fromLatin1(prefix));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("targetNameEdit"));
    m_jump = new QToolButton(this);
    m_jump->setObjectName(QStringLiteral("jumpButton"));
    m_jump->setText(tr("Go"));
    m_jump->setMinimumSize(22, 22);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("hboxLayout1"));
    row->addWidget(m_type);
    row->addWidget(m_name);
    row->addWidget(m_jump);
    auto* column = new QVBoxLayout;
    column->addWidget(m_tree);
    column->addLayout(row);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    outer->addLayout(column);
    resize(QSize(243, 392).expandedTo(minimumSizeHint()));
}

void QTargetBrowserDialog::readWindowSettings()
{
    // Thousands of entries: a window that stays hidden is filled when it is first shown.
    m_refreshWhenShown = true;
    // Only the flag is set here; the tree is filled by showEvent.
    ToolWindow::readWindowSettings();
}

void QTargetBrowserDialog::showEvent(QShowEvent* event)
{
    // Filled before the base class shows the window, so it never appears empty.
    if (m_refreshWhenShown)
        refresh();
    QDialog::showEvent(event);
}

void QTargetBrowserDialog::refresh()
{
    m_refreshWhenShown = false;
    // Without this blocker, every setCheckState while building would emit itemChanged and run a
    // Lua statement through applyCheck.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    const TargetRegistry& registry = TargetRegistry::instance();
    const int planets = registry.count(TARGET_PLANET);

    // The Sun and every planet but the last, which stands first among the trans-Neptunian objects.
    auto* solarSystem = groupItem(m_tree->invisibleRootItem(), tr("Solar System"), false);
    entryItem(solarSystem, cp932ToQString(registry.displayName(TARGET_SUN, 0)), registry.name(TARGET_SUN, 0));
    // The Sun is child 0, so planet i becomes child i+1; the satellite loop below relies on that.
    // With no planets, nothing is added.
    for (int i = 0; i + 1 < planets; ++i)
        registryItem(solarSystem, TARGET_PLANET, i);

    const TargetMarks& m = marks();
    auto marked = [&m](int kind) {
        // The inner lambda holds a reference to m, which is valid because addEntries calls it
        // before refresh returns.
        return [&m, kind](int32_t index, const std::string& name) { return m.isMarked(kind, index, name); };
    };
    // A group box is checked when any entry of its kind is marked.
    m_spacecrafts = groupItem(solarSystem, tr("Spacecrafts"), true, m.anyMarked(TARGET_SPACECRAFT));
    addEntries(m_spacecrafts, TARGET_SPACECRAFT, marked(TARGET_SPACECRAFT));

    auto* small = groupItem(solarSystem, tr("Small solar system bodies"), false);
    m_asteroids = groupItem(small, tr("Asteroids"), true, m.anyMarked(TARGET_ASTEROID));
    addEntries(m_asteroids, TARGET_ASTEROID, marked(TARGET_ASTEROID));
    // Sorted before Pluto is inserted at position 0, so Pluto stays first among the TNOs.
    m_asteroids->sortChildren(0, Qt::AscendingOrder);

    m_tnos = groupItem(small, tr("TNOs"), true, m.anyMarked(TARGET_TNO));
    addEntries(m_tnos, TARGET_TNO, marked(TARGET_TNO));
    m_tnos->sortChildren(0, Qt::AscendingOrder);
    QTreeWidgetItem* pluto = nullptr;
    if (planets > 0) {
        // Shows the last planet under the fixed key "TNO.Pluto". It is built without entryItem's
        // helpers and never gets a check box.
        pluto = new QTreeWidgetItem({ cp932ToQString(registry.displayName(TARGET_PLANET, planets - 1)),
            QStringLiteral("TNO.Pluto") });
        pluto->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_tnos->insertChild(0, pluto);
    }

    m_comets = groupItem(small, tr("Comets"), true, m.anyMarked(TARGET_COMET));
    addEntries(m_comets, TARGET_COMET, marked(TARGET_COMET));
    m_comets->sortChildren(0, Qt::AscendingOrder);
    small->setExpanded(true);

    // Satellites under their planet; those of the last planet under the Pluto item; those of no
    // listed planet are left out.
    const size_t satellitePrefix = std::string_view("Satellite.").size();
    for (int i = 0; i < registry.count(TARGET_SATELLITE); ++i) {
        // planetOf takes the satellite's catalogue index. A result outside 0..planets-1 skips the
        // satellite.
        const int parent = m.planetOf(registry.catalogueIndex(TARGET_SATELLITE, i));
        if (parent < 0 || parent >= planets)
            continue;
        // Example with planets = 9: parent 2 goes to child 3, the third planet's item, and parent
        // 8 goes to the Pluto item. Pluto is never null here, because parent < planets implies
        // planets > 0.
        QTreeWidgetItem* under = parent + 1 < planets ? solarSystem->child(parent + 1) : pluto;
        QTreeWidgetItem* item = registryItem(under, TARGET_SATELLITE, i);
        const std::string key = registry.name(TARGET_SATELLITE, i);
        // std::min keeps substr in range for a key shorter than "Satellite." (10 characters).
        makeCheckable(item,
            m.isMarked(TARGET_SATELLITE, registry.catalogueIndex(TARGET_SATELLITE, i),
                key.substr(std::min(key.size(), satellitePrefix))));
    }
    solarSystem->setExpanded(true);

    // Stars, listed by their proper names: the labels are rebuilt for those alone meanwhile.
    StarServices& starServices = *sceneServices().stars;
    m_stars = groupItem(m_tree->invisibleRootItem(), tr("Stars"), true, m.anyMarked(TARGET_STAR));
    starServices.updateLabels(STAR_LABELS, 0);
    addEntries(m_stars, TARGET_STAR, marked(TARGET_STAR));
    // Restored from the display options only after addEntries has read the names.
    starServices.updateLabels(displayOptions().starFlags, displayOptions().constellationFlags);
    m_stars->sortChildren(0, Qt::AscendingOrder);

    m_constellations
        = groupItem(m_tree->invisibleRootItem(), tr("Constellations"), true, m.anyMarked(TARGET_CONSTEL));
    for (int j = 0; j < registry.count(TARGET_CONSTEL); ++j) {
        QTreeWidgetItem* item = registryItem(m_constellations, TARGET_CONSTEL, j);
        // Constellations pass their registry position j as the index and an empty name.
        makeCheckable(item, m.isMarked(TARGET_CONSTEL, j, {}));
    }
    m_constellations->sortChildren(0, Qt::AscendingOrder);

    auto* galaxies = groupItem(m_tree->invisibleRootItem(), tr("Galaxies"), false);
    auto* nearby = groupItem(galaxies, tr("Nearby Galaxies"), false);
    // No visibility callback, so galaxies, globular clusters and others have no check boxes.
    addEntries(nearby, TARGET_GALAXY);
    nearby->sortChildren(0, Qt::AscendingOrder);
    auto* clusters = groupItem(galaxies, tr("Globular Clusters"), false);
    addEntries(clusters, TARGET_GC);
    clusters->sortChildren(0, Qt::AscendingOrder);
    galaxies->setExpanded(true);

    auto* others = groupItem(m_tree->invisibleRootItem(), tr("Others"), false);
    addEntries(others, TARGET_OTHER);
}

void QTargetBrowserDialog::on_treeWidget_itemChanged(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    // Blocks the tree while applyCheck sets the group and child boxes, so those changes do not
    // re-enter this slot.
    const QSignalBlocker block(m_tree);
    applyCheck(item);
}

void QTargetBrowserDialog::applyCheck(QTreeWidgetItem* item)
{
    // Read after the click, so it is the new state.
    const bool checked = item->checkState(0) == Qt::Checked;
    const std::string key = keyOf(item);
    // One row a kind: its category, the container, the verbs, and whether the entry is named by its
    // catalogue index (else by the key after the prefix).
    struct Rule {
        QTreeWidgetItem* category;
        int kind;
        const char* prefix;
        const char* container;
        const char* on;
        const char* off;
        bool byIndex;
    };
    const Rule rules[] = {
        { nullptr, TARGET_SATELLITE, "Satellite.", "Satellites", "show", "hide", false },
        { m_asteroids, TARGET_ASTEROID, "Asteroid.", "Asteroids", "show", "hide", true },
        { m_tnos, TARGET_TNO, "TNO.", "TNObjects", "show", "hide", true },
        { m_comets, TARGET_COMET, "Comet.", "Comets", "show", "hide", false },
        { m_spacecrafts, TARGET_SPACECRAFT, "Spacecraft.", "Spacecrafts", "show", "hide", false },
        { m_stars, TARGET_STAR, "Star.", "Stars", "select", "deselect", true },
        { m_constellations, TARGET_CONSTEL, "Constel.", "Constels", "show", "hide", false },
    };
    // The first matching rule wins. A group box matches its rule by identity, and an entry by its
    // key prefix. Satellites have no group box, so their rule only matches by prefix.
    for (const Rule& rule : rules) {
        const std::string call = std::string(rule.container) + ":" + (checked ? rule.on : rule.off);
        if (rule.category && item == rule.category) {
            // Example: checking Asteroids runs "Asteroids:show('All');", then ticks every
            // checkable child to match.
            runStatement(call + "('All');");
            setChildrenChecked(item, item->checkState(0));
            return;
        }
        if (key.empty() || !startsWith(key, rule.prefix))
            continue;
        // A key with a known prefix but no check box runs nothing.
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            return; // the Pluto item
        std::string name = key.substr(std::string_view(rule.prefix).size());
        if (rule.byIndex) {
            const TargetRef target = TargetRegistry::instance().resolve(key);
            if (target.isNone())
                return;
            // Example: asteroids, TNOs and stars are sent by the resolved index as text, for
            // instance "12" in place of the name in the key.
            name = std::to_string(target.index());
        }
        runStatement(call + "(" + luaSingleQuote(name) + ");");
        if (rule.category)
            rule.category->setCheckState(
                0, checked || marks().anyMarked(rule.kind) ? Qt::Checked : Qt::Unchecked);
        return;
    }
}

void QTargetBrowserDialog::on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    const std::string key = keyOf(current);
    if (key.empty())
        return;
    // Split at the first dot. "Sun" has none, so the whole key names the kind and the name field
    // is cleared.
    const size_t dot = key.find('.');
    const int type = typeIndexOfKind(std::string_view(key).substr(0, dot));
    // For kinds with no combo item (comets among them), the type combo keeps its previous choice.
    if (type >= 0)
        m_type->setCurrentIndex(type);
    m_name->setText(dot == std::string::npos ? QString() : cp932ToQString(key.substr(dot + 1)));
    const TargetRef target = TargetRegistry::instance().resolve(key);
    // An unresolvable key still fills the fields but leaves the pick selection as it was.
    if (!target.isNone())
        PickRegistry::instance().select(target);
}

void QTargetBrowserDialog::on_treeWidget_itemActivated(QTreeWidgetItem* item, int)
{
    const std::string key = keyOf(item);
    if (key.empty())
        return;
    const TargetRef target = TargetRegistry::instance().resolve(key);
    if (target.isNone())
        return;
    // In CAMERA_HIPPARCOS mode the camera flies to the target; otherwise it only turns toward it.
    const bool space = screenModes().cameraMode == CAMERA_HIPPARCOS;
    runStatement(
        std::string(space ? "Camera:setTargetTo(" : "Camera:lookTo(") + luaQuote(target.name()) + ");");
}

void QTargetBrowserDialog::on_targetNameEdit_returnPressed()
{
    on_jumpButton_clicked();
}

void QTargetBrowserDialog::on_jumpButton_clicked()
{
    // Example: the item data "Planet." and the typed "Mars" give the key "Planet.Mars". The Sun
    // item's data "Sun" with an empty name gives "Sun".
    const std::string key = m_type->currentData().toString().toStdString() + qStringToCp932(m_name->text());
    const TargetRef target = TargetRegistry::instance().resolve(key);
    if (target.isNone())
        return;
    // The quoted key already carries the closing ");" so that each branch only adds its call.
    const std::string quoted = luaQuote(key) + ");";
    if (screenModes().cameraMode == CAMERA_HIPPARCOS)
        runStatement("Camera:setTargetTo(" + quoted);
    else if (target.sameObject(cameraTarget().target)) {
        if (!target.subName().empty())
            runStatement("Camera:setTarget(" + quoted);
    } else
        runStatement("Camera:lookTo(" + quoted);
}
