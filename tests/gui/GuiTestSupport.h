// What the tests of the tool windows share: the statements the script host runs, caught by its
// recorder; a wait loop that ticks the host's clock and processes events; a way to answer the
// next message box; and the folder of the screenshots.
#pragma once

#include "tests/support/WaitUntil.h"

#include <core/host/Script.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// Catches every chunk the host runs (through the recorder) while it lives.
class StatementRecorder {
public:
    StatementRecorder()
    {
        Script* script = Script::instance();
        script->setEditorCallback([this](const std::string& chunk) { chunks.push_back(chunk); });
        script->beginRecording();
    }
    ~StatementRecorder()
    {
        if (Script::exists()) {
            Script::instance()->endRecording();
            Script::instance()->setEditorCallback(nullptr);
        }
    }
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    // The chunks since the last call.
    std::vector<std::string> take() { return std::exchange(chunks, {}); }

    std::vector<std::string> chunks;
};

// A wait loop that advances the host's clock by 16 ms a tick and processes events, calling
// onTick(tick) after each tick, until the wait ends (at most 2000 ticks).
class EventWaitLoop : public ScriptWaitLoop {
public:
    bool canWait() const override { return true; }
    void run() override
    {
        Script* script = Script::instance();
        for (int guard = 0; guard < 2000 && script->isWaiting(); ++guard) {
            clock += 16.0;
            script->tickAt(clock);
            ++ticks;
            if (onTick)
                onTick(ticks);
            QCoreApplication::processEvents();
        }
    }

    double clock = 0.0;
    int ticks = 0;
    std::function<void(int)> onTick;
};

// Runs `action` while answering the first message box it shows with `button` (a later modal
// dialog or box goes to `next`, when given, else is closed), then processes events until no box is
// left open, so that the boxes that hold nothing are answered too; returns the box's text, empty
// when none was shown.
inline QString answerMessageBox(const std::function<void()>& action, QMessageBox::StandardButton button,
    const std::function<void(QWidget*)>& next = {})
{
    QString text;
    QTimer poll;
    bool answered = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && !answered) {
            answered = true;
            text = box->text();
            box->button(button)->click();
        } else if (next) {
            next(modal);
        } else {
            modal->close();
        }
    });
    poll.start(10);
    action();
    EXPECT_TRUE(kvtest::processUntil([] { return QApplication::activeModalWidget() == nullptr; }))
        << "a box stays open";
    poll.stop();
    return text;
}

inline QString outputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(KIVORA_TEST_OUTPUT));
    return QStringLiteral(KIVORA_TEST_OUTPUT) + "/" + name;
}

} // namespace kvtest
