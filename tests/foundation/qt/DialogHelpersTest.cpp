/*
 * Tests the dialog helpers: the parsers that accept a line only when it holds exactly one finite
 * value amid spaces and tabs, the list, combo, label and edit setters and readers that convert
 * CP932 bytes to text and cut formatted text at a byte limit, and the file dialog wrapper. The
 * wrapper turns a NUL-separated filter list into name filters, asks before overwriting or refuses
 * a missing file, and returns the 1-based index of the chosen filter or -1. Every dialog test arms
 * a modal-shown callback before the blocking call, since the call returns only once that callback
 * closes the dialog.
 */
#include <foundation/qt/DialogHelpers.h>

#include <foundation/Cp932.h>

#include "tests/support/WidgetTestApp.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(DialogHelpersParse, ExactlyOneValueAndBlanks)
{
    // Per line, whether each of the four parsers succeeds and the value it should store; a value
    // column is ignored when its flag is false.
    struct Case {
        const char* line;
        bool doubleOk;
        double doubleValue;
        bool nonNegativeOk;
        bool intOk;
        int intValue;
        bool unsignedOk;
        unsigned long unsignedValue;
    };
    // Blanks are only spaces and tabs ("5\n" fails), NaN, infinities and overflow to infinity
    // fail, and the integer parsers reject fractions and out-of-range values instead of wrapping:
    // "2147483648" fails as int but fits unsigned long, "-3" fails as unsigned, and one past the
    // 64-bit maximum fails.
    const Case cases[] = {
        { "42", true, 42, true, true, 42, true, 42 },
        { "  42\t ", true, 42, true, true, 42, true, 42 },
        { "\t+7", true, 7, true, true, 7, true, 7 },
        { "-3", true, -3, false, true, -3, false, 0 },
        { "-0.5", true, -0.5, false, false, 0, false, 0 },
        { "1.5", true, 1.5, true, false, 0, false, 0 },
        { "2.5e3", true, 2500, true, false, 0, false, 0 },
        { "0", true, 0, true, true, 0, true, 0 },
        { "", false, 0, false, false, 0, false, 0 },
        { "   ", false, 0, false, false, 0, false, 0 },
        { "1 2", false, 0, false, false, 0, false, 0 },
        { "12abc", false, 0, false, false, 0, false, 0 },
        { "abc", false, 0, false, false, 0, false, 0 },
        { "1,5", false, 0, false, false, 0, false, 0 },
        { "5\n", false, 0, false, false, 0, false, 0 },
        { "nan", false, 0, false, false, 0, false, 0 },
        { "inf", false, 0, false, false, 0, false, 0 },
        { "1e999", false, 0, false, false, 0, false, 0 },
        { "2147483647", true, 2147483647.0, true, true, 2147483647, true, 2147483647ul },
        { "2147483648", true, 2147483648.0, true, false, 0, true, 2147483648ul },
        { "-2147483648", true, -2147483648.0, false, true, -2147483647 - 1, false, 0 },
        { "18446744073709551615", true, 18446744073709551615.0, true, false, 0, true,
            18446744073709551615ul },
        { "18446744073709551616", true, 18446744073709551616.0, true, false, 0, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        // Each output starts at a sentinel so that a failing parse is seen to leave it untouched.
        double d = -99;
        EXPECT_EQ(parseSingleDouble(c.line, d), c.doubleOk);
        EXPECT_DOUBLE_EQ(d, c.doubleOk ? c.doubleValue : -99);
        double n = -99;
        EXPECT_EQ(parseSingleNonNegativeDouble(c.line, n), c.nonNegativeOk);
        EXPECT_DOUBLE_EQ(n, c.nonNegativeOk ? c.doubleValue : -99) << "unchanged on failure";
        int i = -99;
        EXPECT_EQ(parseSingleInt(c.line, i), c.intOk);
        EXPECT_EQ(i, c.intOk ? c.intValue : -99);
        unsigned long u = 99;
        EXPECT_EQ(parseSingleUnsignedLong(c.line, u), c.unsignedOk);
        EXPECT_EQ(u, c.unsignedOk ? c.unsignedValue : 99ul);
    }
}

TEST(DialogHelpersControls, ListsTextsAndEdits)
{
    ASSERT_NE(kvtest::widgetApplication(), nullptr);
    QListWidget list;
    list.addItem("old");
    // Clearing must remove the "old" item, so the count below is exactly the two appended strings.
    clearListBox(&list);
    appendListBoxString(&list, "Vega");
    appendListBoxString(&list, "\x93\xfa\x96\x7b"); // "日本" in CP932
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("日本"));

    QComboBox combo;
    combo.addItem("old");
    clearComboBox(&combo);
    addComboBoxString(&combo, "A");
    addComboBoxString(&combo, "B");
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "B");

    QLabel label;
    // The format is printf-style, with arguments expanded before the text reaches the label.
    setControlTextF(&label, "%d stars, %.1f mag", 12, 6.5);
    EXPECT_EQ(label.text(), "12 stars, 6.5 mag");
    QLineEdit edit;
    setControlText(&edit, " 3.25 ");
    double v = 0;
    EXPECT_TRUE(readEditDouble(&edit, v));
    EXPECT_DOUBLE_EQ(v, 3.25);
    edit.setText("3 4");
    EXPECT_FALSE(readEditDouble(&edit, v));
    int i = 0;
    edit.setText("-8");
    EXPECT_TRUE(readEditInt(&edit, i));
    EXPECT_EQ(i, -8);
    unsigned long u = 0;
    // "-8" is still in the edit, so the unsigned and non-negative readers must both refuse it.
    EXPECT_FALSE(readEditUnsignedLong(&edit, u));
    EXPECT_FALSE(readEditNonNegativeDouble(&edit, v));
    // A null control reads as failure and leaves the output alone.
    EXPECT_FALSE(readEditInt(nullptr, i));
}

// Formatted texts are cut at a byte limit (255 for message boxes, 1023 for controls) without
// leaving half of a double-byte character.
TEST(DialogHelpersControls, FormattedTextsCutWithoutSplittingACharacter)
{
    ASSERT_NE(kvtest::widgetApplication(), nullptr);
    QLabel label;
    const std::string head(1021, 'x');
    // 1021 bytes plus a 4-byte pair of double-byte characters is 1025, over the 1023 limit; the
    // first character fills bytes 1021 and 1022, so only the second is dropped.
    setControlTextF(&label, "%s%s", head.c_str(), "\x93\xfa\x96\x7b"); // "日本"
    std::string bytes = qStringToCp932(label.text());
    EXPECT_EQ(bytes.size(), 1023u);
    EXPECT_EQ(bytes.substr(1021), "\x93\xfa");
    setControlTextF(&label, "%s%s", head.c_str() + 1, "\x93\xfa\x96\x7b");
    bytes = qStringToCp932(label.text());
    EXPECT_EQ(bytes.size(), 1022u) << "the second character would end past the limit";
    EXPECT_EQ(bytes.substr(1020), "\x93\xfa");

    QString shown;
    kvtest::whenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    // 300 letters plus " 5" is cut to the 255-byte limit of message boxes, leaving only letters.
    messageBoxF(nullptr, "Title", "%s %d", std::string(300, 'y').c_str(), 5);
    EXPECT_EQ(shown, QString(255, QLatin1Char('y')));
}

// Types a path into the dialog's file-name line, as a user would. (selectFile() leaves the line
// alone while it has the keyboard focus, which it has in an active dialog.)
void typeFileName(QFileDialog* dialog, const std::string& path)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(path));
}

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(kvtest::widgetApplication(), nullptr);
        m_dir = QString::fromUtf8(KIVORA_TEST_OUTPUT) + "/filedialog";
        QDir().mkpath(m_dir);
        QFile existing(m_dir + "/existing.png");
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("x");
    }
    std::string path(const char* name) const { return (m_dir + "/" + name).toStdString(); }

    // Pairs of description and pattern, each NUL-terminated, with the literal's own NUL ending the
    // list; semicolons between patterns become spaces in the shown filter, as the expectation
    // below shows.
    static constexpr char filters[] = "JPEG (*.jpg)\0*.jpg\0PNG\0*.png;*.PNG\0BMP\0*.bmp\0";
    QString m_dir;
};

TEST_F(FileDialogTest, CancelReturnsMinusOneAndKeepsTheName)
{
    // The buffer is both input and output: its starting text must survive a cancel.
    char name[FileDialogNameSize] = "start.jpg";
    kvtest::whenModalShown([](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Save Image As...");
        EXPECT_EQ(dialog->nameFilters(), QStringList({ "JPEG (*.jpg)", "PNG (*.png *.PNG)", "BMP (*.bmp)" }));
        dialog->reject();
    });
    // The last argument true selects the save mode with this title; cancelling returns -1.
    EXPECT_EQ(fileDialog(nullptr, name, filters, "Save Image As...", true), -1);
    EXPECT_STREQ(name, "start.jpg");
}

// A description without its pattern ends the list; nothing past the filter's last byte is read.
TEST_F(FileDialogTest, DescriptionWithoutPatternEndsTheFilters)
{
    static constexpr char bytes[] = "JPEG\0*.jpg\0Broken\0"; // the literal's own NUL ends it
    // Copying to a vector of exactly sizeof bytes means any read past the final NUL leaves the
    // allocation.
    const std::vector<char> filter(bytes, bytes + sizeof bytes); // exactly these bytes on the heap
    char name[FileDialogNameSize] = "";
    QStringList shown;
    kvtest::whenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->nameFilters();
        dialog->reject();
    });
    EXPECT_EQ(fileDialog(nullptr, name, filter.data(), "Open", false), -1);
    EXPECT_EQ(shown, QStringList({ "JPEG (*.jpg)" }));
}

TEST_F(FileDialogTest, SaveOverExistingFileAsksFirst)
{
    // Declining the replacement keeps the dialog open; the user then cancels.
    char name[FileDialogNameSize] = "";
    bool asked = false;
    kvtest::whenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        typeFileName(dialog, path("existing.png"));
        // Armed with the file dialog as parent, this callback handles the overwrite question shown
        // over it.
        kvtest::whenModalShown(
            [&](QWidget* m) {
                auto* box = qobject_cast<QMessageBox*>(m);
                ASSERT_NE(box, nullptr);
                asked = true;
                box->button(QMessageBox::No)->click();
            },
            dialog);
        // Accepting through QDialog runs QFileDialog's own existing-file check, which shows the
        // question; answering No must keep the dialog open and leave the buffer empty.
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks run
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    });
    EXPECT_EQ(fileDialog(nullptr, name, filters, "Save", true), -1);
    EXPECT_TRUE(asked);
    EXPECT_STREQ(name, "");

    // Agreeing returns the chosen filter's 1-based index and the path.
    asked = false;
    kvtest::whenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // PNG is the second filter, so the expected return is 2.
        dialog->selectNameFilter("PNG (*.png *.PNG)");
        typeFileName(dialog, path("existing.png"));
        kvtest::whenModalShown(
            [&](QWidget* m) {
                auto* box = qobject_cast<QMessageBox*>(m);
                ASSERT_NE(box, nullptr);
                asked = true;
                box->button(QMessageBox::Yes)->click();
            },
            dialog);
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks run
    });
    EXPECT_EQ(fileDialog(nullptr, name, filters, "Save", true), 2);
    EXPECT_TRUE(asked);
    EXPECT_EQ(std::string(name), path("existing.png"));
}

TEST_F(FileDialogTest, OpenRefusesMissingFileAndTakesExistingOne)
{
    char name[FileDialogNameSize] = "";
    bool refused = false;
    QPointer<QTimer> guard; // fails the test instead of hanging when the file is not taken
    kvtest::whenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // In open mode (last argument false) only existing files may be chosen.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        typeFileName(dialog, path("missing.png"));
        kvtest::whenModalShown(
            [&](QWidget* m) {
                // Any message box counts as the refusal of the missing file.
                refused = qobject_cast<QMessageBox*>(m) != nullptr;
                m->close();
            },
            dialog);
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks run
        EXPECT_TRUE(dialog->isVisible());
        // Then an existing file is taken.
        dialog->selectNameFilter("BMP (*.bmp)");
        typeFileName(dialog, path("existing.png"));
        // Any modal shown after the existing file is accepted fails the test, and the returned
        // timer is kept so it can be deleted once the call returns.
        guard = kvtest::whenModalShown(
            [&](QWidget* m) {
                ADD_FAILURE() << "unexpected " << m->metaObject()->className();
                m->close();
            },
            dialog);
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks run
    });
    EXPECT_EQ(fileDialog(nullptr, name, filters, "Open", false), 3);
    delete guard;
    EXPECT_TRUE(refused);
    EXPECT_EQ(std::string(name), path("existing.png"));
}

TEST_F(FileDialogTest, PathTooLongForTheBufferFails)
{
    char name[FileDialogNameSize] = "keep";
    const std::string longName = std::string(240, 'n') + ".png";
    kvtest::whenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        typeFileName(dialog, path(longName.c_str()));
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks run
    });
    // The path is at least the buffer size, leaving no room for its terminating NUL, so the call
    // must fail with -1 and keep "keep".
    ASSERT_GE(path(longName.c_str()).size(), FileDialogNameSize);
    // A null filter list is accepted and simply gives the dialog no name filters.
    EXPECT_EQ(fileDialog(nullptr, name, nullptr, "Save", true), -1);
    EXPECT_STREQ(name, "keep");
}

} // namespace
