#pragma once
// The target browser: one tree of every entry of the target registry grouped by kind, with check
// boxes that show or hide bodies, select stars and show constellations (each change one Lua
// statement), the current entry made the pick registry's selection, activation that turns or flies
// the camera to an entry, and a field in which a target is typed. The tree is built from the
// registry and the catalogues once, by refresh() (when the window is first shown, if it starts
// hidden); its check boxes then follow the user's clicks.

#include <shell/ToolWindows.h>

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the browser reads of the catalogues: the show/hide marks of bodies and constellations, the
// selection of stars, and the planet of a satellite. The default reads the loaded catalogues.
class TargetMarks {
public:
    virtual ~TargetMarks() = default;
    // Entry of a kind by its registry catalogue index and its name after the kind prefix:
    // spacecraft and satellites by name, asteroids and TNOs by number, comets by index, stars by
    // HIP number, constellations by their index in the constellation set.
    virtual bool isMarked(int kind, int32_t index, const std::string& name) const;
    virtual bool anyMarked(int kind) const;
    // The planet index of satellite i; -1 when it has none.
    virtual int planetOf(int satellite) const;
};

class QTargetBrowserDialog : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit QTargetBrowserDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QTargetBrowserDialog() override;

    QWidget* widget() override { return this; }
    // Restores the window's place; the target tree is rebuilt before the window is next shown.
    void readWindowSettings() override;
    // Rebuilds the target tree from the target registry and the catalogues.
    void refresh();
    // The catalogue reader (not owned); null for the loaded catalogues.
    void setMarks(const TargetMarks* marks) { m_marks = marks; }

private slots:
    void on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_treeWidget_itemActivated(QTreeWidgetItem* item, int column);
    void on_treeWidget_itemChanged(QTreeWidgetItem* item, int column);
    void on_targetNameEdit_returnPressed();
    void on_jumpButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    // Runs the statement of a changed check box and sets the check boxes it governs.
    void applyCheck(QTreeWidgetItem* item);

    const TargetMarks& marks() const;

    const TargetMarks* m_marks = nullptr;
    bool m_refreshWhenShown = false;
    QTreeWidget* m_tree = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_name = nullptr;
    QToolButton* m_jump = nullptr;
    QTreeWidgetItem* m_spacecrafts = nullptr;
    QTreeWidgetItem* m_asteroids = nullptr;
    QTreeWidgetItem* m_tnos = nullptr;
    QTreeWidgetItem* m_comets = nullptr;
    QTreeWidgetItem* m_stars = nullptr;
    QTreeWidgetItem* m_constellations = nullptr;
};
