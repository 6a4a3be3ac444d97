#pragma once
// The place window's list: a list widget that says when the user has reordered it by drag and drop.

#include <QListWidget>

class QPlaceListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit QPlaceListWidget(QWidget* parent = nullptr)
        : QListWidget(parent)
    {
    }

signals:
    void reordered();

protected:
    void dropEvent(QDropEvent* event) override
    {
        QListWidget::dropEvent(event);
        emit reordered();
    }
};
