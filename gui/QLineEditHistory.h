#pragma once
// The history of a line edit: every line run, walked with the Up and Down keys. The filter watches
// the line edit it is made for (and sets the application's font on it); it keeps the lines in
// order, duplicates and empty lines included, without limit, and saves nothing.

#include <QObject>
#include <QStringList>

class QLineEdit;

class QLineEditHistory : public QObject {
    Q_OBJECT
public:
    // Installs itself as an event filter of `lineEdit`, as that line edit's child.
    explicit QLineEditHistory(QLineEdit* lineEdit);

    // Appends a line; the walk starts again after the last line.
    void addLine(const QString& text);
    const QStringList& lines() const { return m_lines; }
    int index() const { return m_index; }

protected:
    // Up shows the line before (staying at the first), Down the line after (an empty entry past the
    // last); both keys are consumed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_lineEdit;
    QStringList m_lines;
    int m_index = 0;
};
