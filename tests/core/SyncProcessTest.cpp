// One master and two slaves as separate processes (tests/core/driver/SyncDriver.cpp) over loopback:
// after the master's fixed sequence of every setter kind, all three print the same scene state.
#include "tests/support/WaitUntil.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The "state" ... "end" block of a driver's output.
std::string stateBlock(const std::string& output)
{
    const std::size_t begin = output.find("state\n");
    const std::size_t end = output.find("end\n", begin == std::string::npos ? 0 : begin);
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    return output.substr(begin, end - begin);
}

TEST(SyncProcesses, AMasterAndTwoSlavesEndInTheSameSceneState)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The master screen's view rotation, which the slaves take at the handshake.
    std::ofstream(folder.path().toStdString() + "/base.cfg") << "0.5 0.5 0.5 0.5\n";

    QProcess slaves[2];
    QStringList ports;
    for (QProcess& slave : slaves) {
        slave.setProgram(QStringLiteral(KIVORA_SYNC_DRIVER));
        slave.setArguments({ QStringLiteral("slave") });
        slave.setProcessChannelMode(QProcess::SeparateChannels);
        slave.start();
        ASSERT_TRUE(slave.waitForStarted(kvtest::kHangGuardMs)) << "the start of a slave";
        while (!slave.canReadLine())
            ASSERT_TRUE(slave.waitForReadyRead(kvtest::kHangGuardMs))
                << "the port line of a slave: " << slave.readAllStandardError().toStdString();
        const QString line = QString::fromLatin1(slave.readLine()).trimmed();
        ASSERT_TRUE(line.startsWith(QStringLiteral("port "))) << line.toStdString();
        ports << line.mid(5);
    }
    QProcess master;
    master.setWorkingDirectory(folder.path());
    master.start(QStringLiteral(KIVORA_SYNC_DRIVER), QStringList { QStringLiteral("master") } + ports);
    ASSERT_TRUE(master.waitForFinished(kvtest::kHangGuardMs)) << "the end of the master";
    const std::string masterOutput = master.readAllStandardOutput().toStdString();
    EXPECT_EQ(master.exitCode(), 0) << master.readAllStandardError().toStdString();
    const std::string expected = stateBlock(masterOutput);
    ASSERT_FALSE(expected.empty()) << masterOutput;
    // The sequence took effect on the master itself.
    EXPECT_NE(expected.find("rotation 0.5 0.5 0.5 0.5"), std::string::npos) << expected;
    EXPECT_NE(expected.find("target Planet.Jupiter (flown) duration 5 zoom mode 1"), std::string::npos)
        << expected;
    EXPECT_NE(expected.find("screen 0 chart 2"), std::string::npos) << expected;

    for (QProcess& slave : slaves) {
        ASSERT_TRUE(slave.waitForFinished(kvtest::kHangGuardMs)) << "the end of a slave";
        EXPECT_EQ(slave.exitCode(), 0) << slave.readAllStandardError().toStdString();
        EXPECT_EQ(stateBlock(slave.readAllStandardOutput().toStdString()), expected);
    }
}

} // namespace
