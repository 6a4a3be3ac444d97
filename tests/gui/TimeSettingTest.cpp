// The time window: the statements its controls run (caught by the host's recorder and checked
// against a stand-in Time table in Lua), and a refresh that shows the scene's time, speed and
// real-time mode without changing any of them.
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/WidgetTestApp.h"

#include <core/frame/ProcessState.h>
#include <core/host/Script.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <foundation/DateTime.h>
#include <gui/QTimeSettingDialog.h>
#include <shell/AppStartup.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Chunks = std::vector<std::string>;

class TimeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(kvtest::widgetApplication(), nullptr);
        resetProcessState();
        // A stand-in of the Time container: properties are plain fields, the two setters note
        // their arguments.
        ASSERT_EQ(Script::instance()->eval(
                      "Time = {}\n"
                      "function Time:setLocalTime(...) self.set = table.concat({...}, ' ') end\n"
                      "function Time:setLocalTimeTo(...) self.moved = table.concat({...}, ' ') end"),
            "");
        dialog = std::make_unique<QTimeSettingDialog>();
        recorder.emplace();
    }
    void TearDown() override
    {
        dialog.reset();
        recorder.reset();
        Script::shutdown();
        resetProcessState();
    }

    // Looks up a widget by object name. A wrong name or type is reported with that name as a
    // non-fatal failure, and then nullptr is returned.
    template <typename T> T* control(const char* name)
    {
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool lua(const char* expression) { return Script::instance()->evalIf(expression); }

    std::unique_ptr<QTimeSettingDialog> dialog;
    std::optional<kvtest::StatementRecorder> recorder;
};

TEST_F(TimeWindow, SetSendsTheLocalTimeAtOnceOrAnimated)
{
    control<QDateEdit>("dateEdit")->setDate(QDate(2024, 5, 1));
    control<QTimeEdit>("timeEdit")->setTime(QTime(20, 0, 0));
    EXPECT_EQ(control<QCalendarWidget>("calendarWidget")->selectedDate(), QDate(2024, 5, 1))
        << "the calendar follows the date field";
    control<QPushButton>("setButton")->click();
    // With "Anim." on and the duration untouched, Set moves the time over 3 as the seventh
    // argument.
    EXPECT_EQ(recorder->take(), Chunks { "Time:setLocalTimeTo(2024, 5, 1, 20, 0, 0, 3);\n" });
    EXPECT_TRUE(lua("Time.moved == '2024 5 1 20 0 0 3'"));

    control<QDoubleSpinBox>("durationSpinBox")->setValue(0.5);
    control<QPushButton>("setButton")->click();
    // With animation off, the next Set uses setLocalTime with six arguments and no duration.
    control<QCheckBox>("animCheckBox")->setChecked(false);
    EXPECT_FALSE(control<QDoubleSpinBox>("durationSpinBox")->isEnabled());
    control<QCalendarWidget>("calendarWidget")->setSelectedDate(QDate(1999, 12, 31));
    // setSelectedDate does not emit clicked, so the click is emitted by hand. The date field then
    // takes 1999-12-31 while the time stays 20:00.
    emit control<QCalendarWidget>("calendarWidget")->clicked(QDate(1999, 12, 31));
    control<QPushButton>("setButton")->click();
    EXPECT_EQ(recorder->take(),
        (Chunks { "Time:setLocalTimeTo(2024, 5, 1, 20, 0, 0, 0.5);\n",
            "Time:setLocalTime(1999, 12, 31, 20, 0, 0);\n" }));
    EXPECT_TRUE(lua("Time.set == '1999 12 31 20 0 0'"));

    // Enter in the window presses Set.
    dialog->show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return goes to the time field of the shown window and runs Set again with the same values.
    QCoreApplication::sendEvent(control<QTimeEdit>("timeEdit"), &enter);
    EXPECT_EQ(recorder->take(), Chunks { "Time:setLocalTime(1999, 12, 31, 20, 0, 0);\n" });
}

TEST_F(TimeWindow, EachUnitAndEachSpeedChangeIsOneStatement)
{
    struct Unit {
        const char* statement;
        const char* check;
    } units[] = {
        { "Time.stepValue = 1.0/60.0/60.0/24.0;\n", "Time.stepValue * 86400 == 1" },
        { "Time.stepValue = 1.0/60.0/24.0;\n", "Time.stepValue * 1440 == 1" },
        { "Time.stepValue = 1.0/24.0;\n", "Time.stepValue * 24 == 1" },
        { "Time.stepValue = 1.0;\n", "Time.stepValue == 1" },
        { "Time.stepValue = 7.0;\n", "Time.stepValue == 7" },
        { "Time.stepValue = 30.4375;\n", "Time.stepValue == 30.4375" },
        { "Time.stepValue = 365.25;\n", "Time.stepValue == 365.25" },
    };
    auto* combo = control<QComboBox>("unitComboBox");
    ASSERT_EQ(combo->count(), 7);
    for (int i = 0; i < 7; ++i) {
        combo->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which is the signal the dialog reacts to,
        // so it is emitted for each index.
        emit combo->activated(i);
        EXPECT_EQ(recorder->take(), Chunks { units[i].statement }) << combo->itemText(i).toStdString();
        EXPECT_TRUE(lua(units[i].check)) << units[i].check;
    }

    auto* slider = control<QSlider>("speedSlider");
    auto* spin = control<QSpinBox>("speedSpinBox");
    // The slider and the spin box follow each other. A change in either gives exactly one
    // statement, and the control that follows adds none.
    slider->setValue(4);
    EXPECT_EQ(spin->value(), 4);
    EXPECT_EQ(recorder->take(), Chunks { "Time.speed = 4;\n" });
    spin->setValue(-3);
    EXPECT_EQ(slider->value(), -3);
    EXPECT_EQ(recorder->take(), Chunks { "Time.speed = -3;\n" });
    EXPECT_TRUE(lua("Time.speed == -3"));

    // A failing statement is reported on the console; the control keeps the user's value.
    std::vector<std::string> output;
    Script::instance()->setOutputCallback([&](const std::string& text) { output.push_back(text); });
    // Without the Time table, the next statement fails when it indexes nil. take() then drops
    // whatever was recorded before.
    Script::instance()->eval("Time = nil");
    recorder->take();
    slider->setValue(7);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(spin->value(), 7);
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(output[0].rfind("error: ", 0), 0u) << output[0];
    // Cleared so that later output does not reach the local vector after the test ends.
    Script::instance()->setOutputCallback(nullptr);
}

TEST_F(TimeWindow, RealtimeRunsAStatementOnlyWhenTheSceneDiffers)
{
    auto* realtime = control<QCheckBox>("realtimeCheckBox");
    auto* anim = control<QCheckBox>("animCheckBox");
    auto* duration = control<QDoubleSpinBox>("durationSpinBox");
    const char* others[] = { "calendarWidget", "dateEdit", "timeEdit", "currentButton", "setButton",
        "animCheckBox", "durationSpinBox", "speedSlider", "speedSpinBox", "unitComboBox" };

    // Turning real-time on runs its statement and disables every other control. The box itself
    // stays enabled so that it can be switched back.
    realtime->setChecked(true);
    EXPECT_EQ(recorder->take(), Chunks { "Time.realtime = true;\n" });
    for (const char* name : others)
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(realtime->isEnabled());

    // The scene is already back in ordinary mode: switching the box to it runs nothing.
    setRealTimeFlag(false);
    realtime->setChecked(false);
    EXPECT_TRUE(recorder->take().empty());
    for (const char* name : others)
        EXPECT_TRUE(control<QWidget>(name)->isEnabled()) << name;

    // With "Anim." off, real-time on and off again enables the duration all the same.
    anim->setChecked(false);
    EXPECT_FALSE(duration->isEnabled());
    setRealTimeFlag(true);
    realtime->setChecked(true);
    setRealTimeFlag(false);
    realtime->setChecked(false);
    EXPECT_TRUE(recorder->take().empty());
    EXPECT_TRUE(duration->isEnabled());
}

TEST_F(TimeWindow, RefreshShowsTheSceneAndChangesNothing)
{
    // Zone +9 and 11:00:30.75 UT give a local time of 20:00:30. The fraction of a second is not
    // shown.
    settings().timeZone.hours = 9.0f;
    simulationClock().setTime(julianDayFromDate(2024, 5, 1, 11, 0, 30.75));
    timeStepState().speed = 20;
    setRealTimeFlag(true);

    dialog->prepareToShow();
    dialog->show();
    EXPECT_TRUE(recorder->take().empty()) << "showing the window runs no statement";
    EXPECT_EQ(timeStepState().speed, 20);
    EXPECT_TRUE(realTimeFlag());
    EXPECT_EQ(control<QDateEdit>("dateEdit")->date(), QDate(2024, 5, 1));
    EXPECT_EQ(control<QTimeEdit>("timeEdit")->time(), QTime(20, 0, 30));
    EXPECT_EQ(control<QCalendarWidget>("calendarWidget")->selectedDate(), QDate(2024, 5, 1));
    // Both speed controls show 10 for the scene's speed of 20, while the scene keeps 20.
    EXPECT_EQ(control<QSlider>("speedSlider")->value(), 10);
    EXPECT_EQ(control<QSpinBox>("speedSpinBox")->value(), 10);
    EXPECT_TRUE(control<QCheckBox>("realtimeCheckBox")->isChecked());
    // Set is disabled while the scene runs in real time.
    EXPECT_FALSE(control<QPushButton>("setButton")->isEnabled());

    // A time just set (pending until the next frame) is what the window shows; a date the
    // fields cannot hold (a negative year) leaves them alone.
    setRealTimeFlag(false);
    // The pending 03:04:05 UT plus 9 hours shows as 12:04:05. Set is enabled again because
    // real-time was switched off above.
    setPendingTime(julianDayFromDate(2030, 1, 2, 3, 4, 5));
    dialog->refresh();
    EXPECT_EQ(control<QDateEdit>("dateEdit")->date(), QDate(2030, 1, 2));
    EXPECT_EQ(control<QTimeEdit>("timeEdit")->time(), QTime(12, 4, 5));
    EXPECT_TRUE(control<QPushButton>("setButton")->isEnabled());
    // A year the date field cannot hold leaves both fields at the last time shown.
    setPendingTime(julianDayFromDate(-500, 3, 1, 0, 0, 0));
    dialog->refresh();
    EXPECT_EQ(control<QDateEdit>("dateEdit")->date(), QDate(2030, 1, 2));
    EXPECT_EQ(control<QTimeEdit>("timeEdit")->time(), QTime(12, 4, 5));
    EXPECT_TRUE(recorder->take().empty());
}

TEST_F(TimeWindow, CurrentTimeIsThePresentInTheSettingsZone)
{
    // The computer's own zone (TZ) is not the one the local time of the scene uses.
    const char* previousTz = std::getenv("TZ");
    // The value is copied because setenv may overwrite or free the string that getenv returned.
    const std::string savedTz = previousTz ? previousTz : "";
    // XST+5 is a POSIX zone 5 hours west of UT, which would show 06:00. The expected 20:00 proves
    // the settings' +9 is used and not the zone of the process.
    setenv("TZ", "XST+5", 1);
    tzset();
    settings().timeZone.hours = 9.0f;
    // A fixed wall clock, so "Current" takes 11:00 UT.
    setWallClockSource([] { return julianDayFromDate(2024, 5, 1, 11, 0, 0); });

    control<QPushButton>("currentButton")->click();
    EXPECT_EQ(control<QDateEdit>("dateEdit")->date(), QDate(2024, 5, 1));
    EXPECT_EQ(control<QTimeEdit>("timeEdit")->time(), QTime(20, 0, 0));
    // Current only fills the fields and runs no statement.
    EXPECT_TRUE(recorder->take().empty());

    // The clock source and TZ are put back so that later tests see the real clock and the
    // process's own zone.
    setWallClockSource(nullptr);
    if (previousTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The window formats its dates in the locale start-up sets for the display language: Japanese for
// Japanese (with or without ruby readings), English for English, the system's for Default. The date
// field keeps its year in four digits, and the Set statement writes its number with a '.' whatever
// the locale.
TEST_F(TimeWindow, DatesFollowTheDisplayLanguage)
{
    struct Case {
        const char* language;
        const char* systemLocale;
        const char* month; // the calendar's month button
        const char* weekdays; // the calendar's header, from its first day of the week
        const char* dateField;
    };
    // Japanese month and weekday names that the calendar shows under a Japanese locale.
    const char* const december = "12\u6708"; // 12月
    const char* const weekdays = "\u65e5\u6708\u706b\u6c34\u6728\u91d1\u571f"; // 日月火水木金土
    const Case cases[] = {
        { "Japanese", "en_US", december, weekdays, "2026/12/15" },
        { "Japanese_Ruby", "en_US", december, weekdays, "2026/12/15" },
        { "English", "ja_JP", "December", "SMTWTFS", "12/15/2026" },
        { "Default", "ja_JP", december, weekdays, "2026/12/15" },
        { "Default", "de_DE", "Dezember", "MDMDFSS", "15.12.2026" },
    };
    // setUpApplication changes the default QLocale for each case, and this puts the saved one back
    // when the test ends.
    struct LocaleRestorer {
        QLocale saved;
        ~LocaleRestorer() { QLocale::setDefault(saved); }
    } restorer;
    // kivora.ini is written in this temporary folder so that start-up reads the language from it
    // and not from a real settings file.
    kvtest::TemporaryWorkingDirectory folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " on " + c.systemLocale);
        std::ofstream("kivora.ini") << "[System]\nLanguage=" << c.language << "\n";
        // Redone for each case so that the new language and the system locale decide the default
        // locale before the window is made.
        setUpApplication(*kvtest::widgetApplication(), c.systemLocale);
        QTimeSettingDialog window;
        auto* dateEdit = window.findChild<QDateEdit*>("dateEdit");
        auto* calendar = window.findChild<QCalendarWidget*>("calendarWidget");
        ASSERT_TRUE(dateEdit && calendar);
        dateEdit->setDate(QDate(2026, 12, 15));
        // These are Qt's own object names for the calendar's month button and its day table. Row 0
        // of the table's model is the weekday header.
        auto* monthButton = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
        auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        ASSERT_TRUE(monthButton && days);
        EXPECT_EQ(monthButton->text().toStdString(), c.month);
        QString header;
        for (int column = 0; column < days->model()->columnCount(); ++column)
            header += days->model()->index(0, column).data().toString();
        EXPECT_EQ(header.toStdString(), c.weekdays);
        EXPECT_EQ(dateEdit->text().toStdString(), c.dateField);
        window.show();
        window.grab().save(
            kvtest::outputPath(QStringLiteral("time_window_%1_%2.png")
                                   .arg(QLatin1String(c.language), QLatin1String(c.systemLocale))));

        window.findChild<QCheckBox*>("animCheckBox")->setChecked(true);
        window.findChild<QDoubleSpinBox*>("durationSpinBox")->setValue(2.5);
        // With a German locale a plain format would give "2,5". The statement must keep the '.'.
        EXPECT_TRUE(window.setStatement().ends_with(", 2.5);")) << window.setStatement();
    }
}

TEST_F(TimeWindow, Screenshot)
{
    dialog->findChild<QDateEdit*>("dateEdit")->setDate(QDate(2024, 5, 1));
    dialog->findChild<QTimeEdit*>("timeEdit")->setTime(QTime(20, 0, 0));
    dialog->show();
    // A null image means the grab failed, so the file is only saved when there is something to
    // save.
    const QImage image = dialog->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(kvtest::outputPath("time_window.png")));
}

} // namespace
