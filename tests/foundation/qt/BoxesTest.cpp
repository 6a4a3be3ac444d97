// The boxes of foundation/qt/Boxes.h: a box run Open returns at once and answers when it closes, one
// run Hold answers before it returns; a save box asks before it takes an existing file, in a box that
// holds nothing; and closeBoxes closes a window's boxes as though cancelled.
#include <foundation/qt/Boxes.h>

#include "tests/support/WidgetTestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

class Boxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(kvtest::widgetApplication(), nullptr);
        ASSERT_TRUE(folder.isValid());
        QFile existing(folder.filePath("existing.txt"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        window.emplace();
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QWidget* shownBox() { return QApplication::activeModalWidget(); }

    QTemporaryDir folder;
    std::optional<QWidget> window;
};

TEST_F(Boxes, OpenAnswersWhenClosedAndHoldBeforeItReturns)
{
    for (const BoxRun how : { BoxRun::Open, BoxRun::Hold }) {
        SCOPED_TRACE(how == BoxRun::Open ? "Open" : "Hold");
        std::optional<QMessageBox::StandardButton> answer;
        // Held, the box is answered from its own loop; open, only a box that held its call would be
        // closed so.
        QPointer<QTimer> answering = kvtest::whenModalShown([how](QWidget* box) {
            if (how == BoxRun::Hold)
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
            else
                box->close();
        });
        messageBox(&*window, how, QMessageBox::Question, "Title", "Text", QMessageBox::Yes | QMessageBox::No,
            QMessageBox::NoButton, [&answer](QMessageBox::StandardButton button) { answer = button; });
        delete answering;
        if (how == BoxRun::Open) {
            EXPECT_FALSE(answer) << "answered before the user did";
            auto* box = qobject_cast<QMessageBox*>(shownBox());
            ASSERT_NE(box, nullptr) << "no box is open";
            box->button(QMessageBox::No)->click();
        }
        EXPECT_EQ(answer, QMessageBox::No);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->findChild<QMessageBox*>(), nullptr) << "the box deletes itself";
    }
}

// A save box takes a new name at once; a name of an existing file only after the user agrees to
// replace it, asked in a box of its own; No leaves the save box open and chooses nothing.
TEST_F(Boxes, ASaveBoxAsksBeforeItTakesAnExistingFile)
{
    enum class Reply { None, Yes, No, BoxesClosed };
    const struct Case {
        const char* name;
        const char* file;
        Reply reply;
        bool chosen;
    } cases[] = {
        { "a new name", "new.txt", Reply::None, true },
        { "an existing file, replaced", "existing.txt", Reply::Yes, true },
        { "an existing file, not replaced", "existing.txt", Reply::No, false },
        { "the window closing meanwhile", "existing.txt", Reply::BoxesClosed, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QString> chosen;
        fileBox(&*window, BoxRun::Open, FileBoxMode::Save, "Caption", folder.path(), QString(),
            [&chosen](const QString& path) { chosen = path; });
        QPointer<QFileDialog> files = qobject_cast<QFileDialog*>(shownBox());
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(QDir(files->directory()), QDir(folder.path()));
        files->findChild<QLineEdit*>("fileNameEdit")->setText(c.file);
        // A question that held the save box's call would be closed from its own loop.
        QPointer<QTimer> closing = kvtest::whenModalShown([](QWidget* box) { box->close(); }, files);
        static_cast<QDialog*>(files.data())->accept(); // as its Save button does
        delete closing;

        auto* question = qobject_cast<QMessageBox*>(shownBox());
        EXPECT_EQ(question != nullptr, c.reply != Reply::None);
        if (question) {
            EXPECT_TRUE(question->text().startsWith("existing.txt already exists."))
                << question->text().toStdString();
            EXPECT_FALSE(chosen) << "chosen before the question was answered";
            if (c.reply == Reply::BoxesClosed)
                closeBoxes(&*window);
            else
                question->button(c.reply == Reply::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
        }
        if (c.chosen)
            EXPECT_EQ(chosen, folder.filePath(c.file));
        else if (c.reply == Reply::No)
            EXPECT_TRUE(!chosen && files && files->isVisible()) << "the save box stays open";
        else
            EXPECT_EQ(chosen, QString()) << "closed as though cancelled";
        if (files && files->isVisible())
            files->reject();
        EXPECT_EQ(shownBox(), nullptr);
    }
}

// A window's boxes, those of its own windows among them, close as though cancelled; each answers so.
TEST_F(Boxes, ClosedBoxesAnswerAsCancelled)
{
    auto* tool = new QWidget(&*window, Qt::Window);
    std::optional<QMessageBox::StandardButton> button;
    std::optional<QString> path;
    bool entered = false;
    messageBox(tool, BoxRun::Open, QMessageBox::Warning, "Title", "Text",
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton,
        [&button](QMessageBox::StandardButton answer) { button = answer; });
    fileBox(&*window, BoxRun::Open, FileBoxMode::Open, "Caption", folder.path(), QString(),
        [&path](const QString& chosen) { path = chosen; });
    textBox(&*window, BoxRun::Open, "Title", "Label", "text", [&entered](const QString&) { entered = true; });
    aboutBox(tool, BoxRun::Open, "About", "<b>Text</b>");
    EXPECT_EQ(window->findChildren<QDialog*>().size(), 4);

    closeBoxes(&*window);
    EXPECT_EQ(button, QMessageBox::NoButton);
    EXPECT_EQ(path, QString());
    EXPECT_FALSE(entered);
    EXPECT_EQ(shownBox(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty());
}

} // namespace
