#pragma once
// The landscape editor, run as a box from the place window for its place: the landscapes of the
// place's body, with the name, image file, offsets and vertical scale of the selected one, Add and
// Remove. Selecting a landscape makes it the place's. It edits the places store's records at once
// (the place window's Save writes them) and holds the place and the landscape by their keys.

#include <QDialog>

#include <string>

class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
struct Landscape;
struct Place;

class QLandscapeSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit QLandscapeSettingDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QLandscapeSettingDialog() override;

    // Lists the landscapes of the current body and selects the place's; nothing for no place.
    void fillList(Place* place);

    // The key of the selected landscape; empty for none.
    const std::string& currentKey() const { return m_landscapeKey; }

signals:
    void landscapeChanged();

public slots:
    void on_listWidget_currentRowChanged(int row);
    void on_nameEdit_textChanged(const QString& text);
    void on_fileNameEdit_editingFinished();
    void on_fileNameButton_clicked();
    void on_horOffsetSpinBox_valueChanged(double value);
    void on_vertOffsetSpinBox_valueChanged(double value);
    void on_vertScaleSpinBox_valueChanged(double value);
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    Landscape* currentLandscape();
    Place* place();

    std::string m_placeKey;
    std::string m_landscapeKey;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_fileName = nullptr;
    QToolButton* m_fileButton = nullptr;
    QDoubleSpinBox* m_horOffset = nullptr;
    QDoubleSpinBox* m_vertOffset = nullptr;
    QDoubleSpinBox* m_vertScale = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_close = nullptr;
};
