#include <gui/QTimeSettingDialog.h>

#include "ui_QTimeSettingDialog.h"

#include <core/host/Script.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <foundation/DateTime.h>
#include <foundation/FormatString.h>
#include <scripting/Time.h>

#include <QDate>
#include <QLocale>
#include <QSignalBlocker>
#include <QTime>

#include <algorithm>

namespace {

// What the window shows of the scene's clock.
struct SceneTime {
    DateTime local; // whole seconds
    int speed = 0;
    bool realtime = false;
};

// The local time of the Time container (the zone of Time:setLocalTime, the time the next frame
// shows), the speed and real-time mode.
SceneTime readSceneTime()
{
    SceneTime scene;
    DateTime& d = scene.local;
    int second = 0;
    vln::Time::instance()->getLocalTime(&d.year, &d.month, &d.day, &d.hour, &d.minute, &second);
    d.second = second;
    scene.speed = timeStepState().speed;
    scene.realtime = realTimeFlag();
    return scene;
}

void run(const std::string& statement)
{
    Script::instance()->eval(statement);
}

// Shows a date and time in the two fields; false (fields unchanged) when the date has no four-digit
// year or is no calendar date.
bool showDateTime(QDateEdit* dateEdit, QTimeEdit* timeEdit, const DateTime& d)
{
    if (d.year < 1 || d.year > 9999)
        return false;
    const QDate date(d.year, d.month, d.day);
    const QTime time(d.hour, d.minute, int(d.second));
    if (!date.isValid() || !time.isValid())
        return false;
    dateEdit->setDate(date);
    timeEdit->setTime(time);
    return true;
}

// The locale's short date format with the year in four digits: the window reaches back to 1752,
// which a two-digit year ("M/d/yy" of American English) could neither show nor take.
QString fullYearDateFormat(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString full;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1; // a run of 'y' outside quoted text, else one character
        if (c == u'\'')
            quoted = !quoted;
        else if (c == u'y' && !quoted)
            while (i + run < format.size() && format[i + run] == u'y')
                ++run;
        full += c == u'y' && run == 2 ? QStringLiteral("yyyy") : format.mid(i, run);
        i += run;
    }
    return full;
}

} // namespace

QTimeSettingDialog::QTimeSettingDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ToolWindow(ToolId::TimeSetting)
    , m_form(std::make_unique<Ui::QTimeSettingDialog>())
{
    m_form->setupUi(this);
    m_form->dateEdit->setDisplayFormat(fullYearDateFormat(m_form->dateEdit->locale()));
    m_form->dateEdit->setMinimumDate(m_form->calendarWidget->minimumDate());
    m_form->calendarWidget->setSelectedDate(m_form->dateEdit->date());
    resize(size().expandedTo(minimumSizeHint()));
    setFixedSize(sizeHint());
}

QTimeSettingDialog::~QTimeSettingDialog() = default;

void QTimeSettingDialog::readWindowSettings()
{
    refresh();
    ToolWindow::readWindowSettings();
}

void QTimeSettingDialog::refresh()
{
    const SceneTime scene = readSceneTime();
    {
        const QSignalBlocker dateBlocker(m_form->dateEdit);
        if (showDateTime(m_form->dateEdit, m_form->timeEdit, scene.local)) {
            const QSignalBlocker calendarBlocker(m_form->calendarWidget);
            m_form->calendarWidget->setSelectedDate(m_form->dateEdit->date());
        }
    }
    // A speed beyond the slider shows its nearer end; the scene keeps its own.
    const int speed = std::clamp(scene.speed, m_form->speedSlider->minimum(), m_form->speedSlider->maximum());
    const QSignalBlocker sliderBlocker(m_form->speedSlider);
    const QSignalBlocker spinBlocker(m_form->speedSpinBox);
    const QSignalBlocker realtimeBlocker(m_form->realtimeCheckBox);
    m_form->speedSlider->setValue(speed);
    m_form->speedSpinBox->setValue(speed);
    m_form->realtimeCheckBox->setChecked(scene.realtime);
    applyEnabledStates(scene.realtime);
}

std::string QTimeSettingDialog::setStatement() const
{
    const QDate date = m_form->dateEdit->date();
    const QTime time = m_form->timeEdit->time();
    if (m_form->animCheckBox->isChecked())
        return formatString("Time:setLocalTimeTo(%d, %d, %d, %d, %d, %d, %g);", date.year(), date.month(),
            date.day(), time.hour(), time.minute(), time.second(), m_form->durationSpinBox->value());
    return formatString("Time:setLocalTime(%d, %d, %d, %d, %d, %d);", date.year(), date.month(), date.day(),
        time.hour(), time.minute(), time.second());
}

std::string QTimeSettingDialog::stepStatement(int unit)
{
    // A second, a minute, an hour, a day, a week, a mean month and a Julian year, in days.
    static constexpr const char* statements[] = { "Time.stepValue = 1.0/60.0/60.0/24.0;",
        "Time.stepValue = 1.0/60.0/24.0;", "Time.stepValue = 1.0/24.0;", "Time.stepValue = 1.0;",
        "Time.stepValue = 7.0;", "Time.stepValue = 30.4375;", "Time.stepValue = 365.25;" };
    if (unit < 0 || unit >= int(std::size(statements)))
        return {};
    return statements[unit];
}

void QTimeSettingDialog::applyEnabledStates(bool realtime)
{
    for (QWidget* control : std::initializer_list<QWidget*> { m_form->calendarWidget, m_form->dateEdit,
             m_form->timeEdit, m_form->currentButton, m_form->setButton, m_form->animCheckBox,
             m_form->durationSpinBox, m_form->speedSlider, m_form->speedSpinBox, m_form->unitComboBox })
        control->setEnabled(!realtime);
}

void QTimeSettingDialog::on_calendarWidget_clicked(const QDate& date)
{
    m_form->dateEdit->setDate(date);
}

void QTimeSettingDialog::on_dateEdit_dateChanged(const QDate& date)
{
    m_form->calendarWidget->setSelectedDate(date);
}

void QTimeSettingDialog::on_currentButton_clicked()
{
    // The present in the zone of the local time that Set sends.
    const DateTime now
        = dateTimeFromJulianDay(wallClockJulianDay() + double(settings().timeZone.hours) / 24.0);
    showDateTime(m_form->dateEdit, m_form->timeEdit, now);
}

void QTimeSettingDialog::on_setButton_clicked()
{
    run(setStatement());
}

void QTimeSettingDialog::on_animCheckBox_toggled(bool on)
{
    m_form->durationSpinBox->setEnabled(on && !m_form->realtimeCheckBox->isChecked());
}

void QTimeSettingDialog::on_speedSlider_valueChanged(int value)
{
    m_form->speedSpinBox->setValue(value);
    run(formatString("Time.speed = %d;", value));
}

void QTimeSettingDialog::on_speedSpinBox_valueChanged(int value)
{
    m_form->speedSlider->setValue(value);
}

void QTimeSettingDialog::on_unitComboBox_activated(int index)
{
    const std::string statement = stepStatement(index);
    if (!statement.empty())
        run(statement);
}

void QTimeSettingDialog::on_realtimeCheckBox_toggled(bool on)
{
    applyEnabledStates(on);
    if (readSceneTime().realtime != on)
        run(on ? "Time.realtime = true;" : "Time.realtime = false;");
}
