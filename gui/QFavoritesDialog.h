#pragma once
// The favourites editor: a modal dialog in which the user arranges the UI browser's favourites as a
// tree (add folders and favourites, remove, rename, change addresses, drag to reorder or to move
// into folders). It works on its own tree: the browser takes the list back only when the dialog is
// accepted.
//
// Tree items: column 0 holds the name, a favourite's column 1 its address. Folders are the items
// that accept drops (Qt::ItemIsDropEnabled), so a favourite can be dropped into a folder but not
// into a favourite.

#include <gui/FavoriteEntry.h>

#include <QDialog>
#include <QIcon>
#include <memory>

class QTreeWidgetItem;
namespace Ui {
class QFavoritesDialog;
}

class QFavoritesDialog : public QDialog {
    Q_OBJECT
public:
    explicit QFavoritesDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QFavoritesDialog() override;

    // Clears the tree and fills it with the list, in order.
    void setFavorites(const QList<FavoriteEntry>& favorites);
    // The tree read back, in order.
    QList<FavoriteEntry> favorites() const;

private slots:
    void on_addFolderButton_clicked();
    void on_addFavoriteButton_clicked();
    void on_removeButton_clicked();
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_treeWidget_itemChanged(QTreeWidgetItem* item, int column);
    void on_nameEdit_textChanged(const QString& text);
    void on_addressEdit_textChanged(const QString& text);

private:
    QTreeWidgetItem* makeItem(const FavoriteEntry& entry) const;
    // Places a new item by the current one (see the .cpp), makes it current and opens its name.
    void addItem(QTreeWidgetItem* item);
    // The name and address fields show an item; they are filled without signalling, so that
    // filling them changes no item.
    void showItem(const QTreeWidgetItem* item);

    std::unique_ptr<Ui::QFavoritesDialog> m_form;
    QIcon m_folderIcon;
    QIcon m_favoriteIcon;
};
