#pragma once
// The place window: the places of the body the camera is on (PlaceBody.h), a map on which a click
// picks a position, the fields of the selected place, Add, Remove, reordering by drag and drop, the
// landscape editor, and Save, which writes the places store as the places file (or, when that file
// did not load whole at the start, says why it keeps it and writes nothing; the window says so above
// its map, with the file and the line, for as long as that is so). An Add the store
// refuses (it keeps at most PlaceList::maxPlaces) is said in a line under Add and selects nothing.
// It edits the store's records directly (not through Lua) and holds the selected place by its key,
// so records may move in the store. Showing the window never moves the camera.

#include <shell/ToolWindows.h>

#include <QDialog>

#include <string>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QMapWidget;
class QPlaceListWidget;
class QPushButton;
class QToolButton;
struct Place;

class QPlaceSettingDialog : public QDialog, public PlaceSettingWindow {
    Q_OBJECT
public:
    explicit QPlaceSettingDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QPlaceSettingDialog() override;

    QWidget* widget() override { return this; }
    void prepareToShow() override
    {
        m_mapShown = true;
        refresh();
    }
    // Restores the window's place; the window is reloaded before it is next shown.
    void readWindowSettings() override;
    // Reloads the window for the body the camera is on.
    void refresh() override;
    // Selects the row of the camera target's place, or none.
    void selectCurrentPlace() override;

    // The key of the selected place; empty for none.
    const std::string& currentKey() const { return m_currentKey; }

public slots:
    void on_listWidget_itemSelectionChanged();
    void on_listWidget_itemClicked(QListWidgetItem* item);
    void on_nameEdit_textChanged(const QString& text);
    void on_displayNameEdit_textChanged(const QString& text);
    void on_lonSpinBox_valueChanged(double value);
    void on_latSpinBox_valueChanged(double value);
    void setPosition(double longitude, double latitude);
    void on_labelGroupComboBox_currentIndexChanged(int index);
    void on_landscapeComboBox_currentIndexChanged(int index);
    void on_landscapeButton_clicked();
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_closeButton_clicked();
    void on_saveButton_clicked();
    void reorderPlaces();
    void updateLandscapeComboBox();

protected:
    void showEvent(QShowEvent* event) override;
    // The body's map picture is held only while the dialog shows.
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    Place* currentPlace();
    void fillLandscapes();
    void setFieldsEnabled(bool on);
    // No place in the fields: empty texts, zero position, the first group and landscape.
    void clearFields();
    void blockFieldSignals(bool block);
    // Shows, or hides, that the places file did not load whole.
    void showPlacesFileNotice();

    std::string m_currentKey;
    bool m_refreshWhenShown = false;
    QPlaceListWidget* m_list = nullptr;
    QMapWidget* m_map = nullptr;
    bool m_mapShown = false; // about to show or showing: the map holds its picture
    QLineEdit* m_name = nullptr;
    QDoubleSpinBox* m_lon = nullptr;
    QDoubleSpinBox* m_lat = nullptr;
    QLineEdit* m_displayName = nullptr;
    QComboBox* m_labelGroup = nullptr;
    QComboBox* m_landscape = nullptr;
    QToolButton* m_landscapeButton = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_addRefused = nullptr; // why the last Add added nothing; hidden when it added
    QLabel* m_placesFileNotice = nullptr; // the places file did not load whole; hidden while it did
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};
