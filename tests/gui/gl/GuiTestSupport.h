// Shared by the tool-window tests: the widget application, the statements the script host records,
// Lua stand-ins for the containers, the next message box answered, and window screenshots.
#pragma once

#include "tests/support/WidgetTestApp.h"

#include <core/frame/ProcessState.h>
#include <core/host/Script.h>

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guitest {

// Records every statement the host runs while alive (each without its final line feed).
class StatementRecorder {
public:
    StatementRecorder()
    {
        Script* host = Script::instance();
        host->setEditorCallback([this](const std::string& text) {
            statements.push_back(text.size() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text);
        });
        host->beginRecording();
    }
    ~StatementRecorder()
    {
        Script::instance()->endRecording();
        Script::instance()->setEditorCallback(nullptr);
    }
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(statements);
        return out;
    }

    std::vector<std::string> statements;
};

// Runs Lua in the host without recording (stand-ins for the containers); fails the test on error.
inline void runLua(const std::string& chunk)
{
    const std::string error = Script::instance()->eval(chunk);
    ASSERT_EQ(error, "") << chunk;
}

// Answers the next message box with OK, keeping its text in `*text` and counting it in `*count` as
// it is shown, before the call that opened it returns (the tool windows' boxes hold nothing); it is
// accepted once events are processed. Withdrawn after the hang guard when no box comes, or when the
// object returned is deleted (a test that expects no box).
inline QPointer<QObject> answerNextMessageBox(QString* text, int* count = nullptr)
{
    class Answer : public QObject {
    public:
        Answer(QString* text, int* count)
            : QObject(qApp)
            , m_text(text)
            , m_count(count)
        {
            qApp->installEventFilter(this);
            QTimer::singleShot(kvtest::kHangGuardMs, this, [this] { withdraw(); });
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* box = qobject_cast<QMessageBox*>(watched);
            if (!box || event->type() != QEvent::Show || m_withdrawn)
                return false;
            if (m_text)
                *m_text = box->text();
            if (m_count)
                ++*m_count;
            QMetaObject::invokeMethod(box, &QMessageBox::accept, Qt::QueuedConnection);
            withdraw();
            return false;
        }

    private:
        void withdraw()
        {
            qApp->removeEventFilter(this);
            m_withdrawn = true;
            deleteLater();
        }
        QString* m_text;
        int* m_count;
        bool m_withdrawn = false;
    };
    return new Answer(text, count);
}

// Saves a picture of the window in the test output folder for a person to look at.
inline void saveScreenshot(QWidget* window, const char* name)
{
    window->show();
    QApplication::processEvents();
    window->grab().save(QString::fromLatin1(KIVORA_TEST_OUTPUT) + "/" + name);
}

// The process back at its start, with a fresh script host.
class ToolWindowTest : public ::testing::Test {
protected:
    ToolWindowTest() { kvtest::widgetApplication(); }
    void SetUp() override
    {
        resetProcessState();
        Script::shutdown();
    }
    void TearDown() override
    {
        Script::shutdown();
        resetProcessState();
    }
};

} // namespace guitest
