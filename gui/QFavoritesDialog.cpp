/*
 * Edits a favourites tree in a two-column tree widget, with the name in column 0 and the address
 * in column 1; an item is a folder exactly when it accepts drops. setFavorites builds items with
 * makeItem, and favorites() reads them back with readItem. In between, the name and address fields
 * mirror the current item. Edits in either direction are kept in step by showItem and the
 * textChanged slots, and setTextQuietly blocks the field's signals so that an update does not echo
 * back.
 */
#include <gui/QFavoritesDialog.h>

#include "ui_QFavoritesDialog.h"

#include <shell/Resources.h>

#include <QSignalBlocker>

namespace {

// The two flag sets differ only in ItemIsDropEnabled, which is what isFolder tests, so dragging
// can move items into folders but never into favourites.
constexpr Qt::ItemFlags favoriteFlags
    = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
constexpr Qt::ItemFlags folderFlags = favoriteFlags | Qt::ItemIsDropEnabled;

bool isFolder(const QTreeWidgetItem* item)
{
    return item->flags().testFlag(Qt::ItemIsDropEnabled);
}

FavoriteEntry readItem(const QTreeWidgetItem* item)
{
    FavoriteEntry entry;
    entry.isFolder = isFolder(item);
    entry.name = item->text(0);
    if (entry.isFolder) {
        for (int i = 0; i < item->childCount(); ++i)
            entry.children.append(readItem(item->child(i)));
    } else {
        entry.address = item->text(1);
    }
    return entry;
}

// Blocking signals keeps the field's textChanged slot from writing the same text back into the
// item.
void setTextQuietly(QLineEdit* edit, const QString& text)
{
    // Setting the same text again would move the cursor of the user who is typing in it.
    if (edit->text() == text)
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

} // namespace

QFavoritesDialog::QFavoritesDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::WindowSystemMenuHint)
    , m_form(std::make_unique<Ui::QFavoritesDialog>())
{
    initKivoraResources();
    m_form->setupUi(this);
    resize(size().expandedTo(minimumSizeHint()));
    m_form->treeWidget->header()->hide();

    m_folderIcon.addFile(QStringLiteral(":/kivoraQt/res/folderopen.png"), QSize(), QIcon::Normal, QIcon::Off);
    m_folderIcon.addFile(QStringLiteral(":/kivoraQt/res/folderclose.png"), QSize(), QIcon::Normal, QIcon::On);
    m_favoriteIcon.addFile(QStringLiteral(":/kivoraQt/res/favorite.png"), QSize(), QIcon::Normal, QIcon::Off);
}

QFavoritesDialog::~QFavoritesDialog() = default;

// Builds the subtree recursively; the caller takes ownership of the returned item.
QTreeWidgetItem* QFavoritesDialog::makeItem(const FavoriteEntry& entry) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, entry.name);
    if (entry.isFolder) {
        item->setIcon(0, m_folderIcon);
        item->setFlags(folderFlags);
        for (const FavoriteEntry& child : entry.children)
            item->addChild(makeItem(child));
    } else {
        item->setText(1, entry.address);
        item->setIcon(0, m_favoriteIcon);
        item->setFlags(favoriteFlags);
    }
    return item;
}

void QFavoritesDialog::setFavorites(const QList<FavoriteEntry>& favorites)
{
    m_form->treeWidget->clear();
    for (const FavoriteEntry& entry : favorites)
        m_form->treeWidget->addTopLevelItem(makeItem(entry));
}

QList<FavoriteEntry> QFavoritesDialog::favorites() const
{
    QList<FavoriteEntry> list;
    for (int i = 0; i < m_form->treeWidget->topLevelItemCount(); ++i)
        list.append(readItem(m_form->treeWidget->topLevelItem(i)));
    return list;
}

void QFavoritesDialog::addItem(QTreeWidgetItem* item)
{
    // Nothing current: at the end of the top level. A folder: at its end. A favourite: right after
    // it, in its folder or at the top level.
    QTreeWidget* tree = m_form->treeWidget;
    QTreeWidgetItem* current = tree->currentItem();
    if (!current) {
        tree->addTopLevelItem(item);
    } else if (isFolder(current)) {
        current->addChild(item);
        current->setExpanded(true);
    } else if (QTreeWidgetItem* folder = current->parent()) {
        folder->insertChild(folder->indexOfChild(current) + 1, item);
        folder->setExpanded(true);
    } else {
        tree->insertTopLevelItem(tree->indexOfTopLevelItem(current) + 1, item);
    }
    // Making the item current fills the fields through currentItemChanged, and editItem then opens
    // its name for typing straight away.
    tree->setCurrentItem(item);
    tree->editItem(item, 0);
}

void QFavoritesDialog::on_addFolderButton_clicked()
{
    FavoriteEntry folder;
    folder.isFolder = true;
    folder.name = tr("Folder");
    addItem(makeItem(folder));
}

void QFavoritesDialog::on_addFavoriteButton_clicked()
{
    FavoriteEntry favorite;
    favorite.name = tr("Favorite");
    addItem(makeItem(favorite));
}

void QFavoritesDialog::on_removeButton_clicked()
{
    QTreeWidgetItem* current = m_form->treeWidget->currentItem();
    if (!current)
        return;
    // A deleted QTreeWidgetItem removes itself from the tree.
    delete current; // with everything below it
    setTextQuietly(m_form->nameEdit, QString());
    setTextQuietly(m_form->addressEdit, QString());
}

void QFavoritesDialog::on_buttonBox_accepted()
{
    accept();
}

void QFavoritesDialog::on_buttonBox_rejected()
{
    reject();
}

// A null current item, as after clear, leaves the fields as they are.
void QFavoritesDialog::on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    if (current)
        showItem(current);
}

void QFavoritesDialog::on_treeWidget_itemChanged(QTreeWidgetItem* item, int)
{
    // Only the current item is in the fields; showing another would let the next keystroke rename
    // the current item after it.
    if (item == m_form->treeWidget->currentItem())
        showItem(item);
}

// Typing renames the item, which fires itemChanged and then showItem. setTextQuietly finds the
// same text there and returns, so the cursor stays where it was.
void QFavoritesDialog::on_nameEdit_textChanged(const QString& text)
{
    if (QTreeWidgetItem* current = m_form->treeWidget->currentItem())
        current->setText(0, text);
}

// For a folder this field is disabled, so its column 1 stays empty.
void QFavoritesDialog::on_addressEdit_textChanged(const QString& text)
{
    if (QTreeWidgetItem* current = m_form->treeWidget->currentItem())
        current->setText(1, text);
}

// Folders show an empty, disabled address field, since readItem ignores column 1 for them.
void QFavoritesDialog::showItem(const QTreeWidgetItem* item)
{
    setTextQuietly(m_form->nameEdit, item->text(0));
    if (isFolder(item)) {
        setTextQuietly(m_form->addressEdit, QString());
        m_form->addressEdit->setEnabled(false);
    } else {
        setTextQuietly(m_form->addressEdit, item->text(1));
        m_form->addressEdit->setEnabled(true);
    }
}
