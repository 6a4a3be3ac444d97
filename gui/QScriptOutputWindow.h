#pragma once
// The script console: shows what Lua's print writes and the error texts of failed statements.
// For now a plain read-only text; the console's own input comes later.

#include <QMainWindow>
#include <memory>
#include <string>

namespace Ui {
class QScriptOutputWindow;
}

class QScriptOutputWindow : public QMainWindow {
    Q_OBJECT
public:
    // Registers itself as the output callback of the script host.
    explicit QScriptOutputWindow(QWidget* parent = nullptr);
    ~QScriptOutputWindow() override;

    // Appends a CP932 text.
    void appendOutput(const std::string& text);
    QString text() const;

    // Group "ScriptOutput" of the window settings.
    void readWindowSettings(const QPoint& pos, const QSize& size, bool shown);
    void writeWindowSettings();

private:
    std::unique_ptr<Ui::QScriptOutputWindow> m_form;
};
