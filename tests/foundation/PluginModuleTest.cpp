// Modules that cannot be loaded: the reason reaches the user, and the player that loads its module
// on first use reports every open as an error and does nothing else; so does the movie writer, also
// after the module was loaded from where the program finds it.
#include <foundation/AviWriter.h>
#include <foundation/AviWriterModule.h>
#include <foundation/MediaModule.h>
#include <foundation/PluginModule.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each reported message in order, so the test can count how often an open reports.
class Errors : public MediaBackend::Listener {
public:
    std::vector<std::string> errors;
    void mediaError(const std::string& message) override { errors.push_back(message); }
};

TEST(PluginModule, AModuleThatCannotBeLoadedGivesItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notALibrary = dir.filePath("libkivoraBroken.so");
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but holds text, so it is found and then fails to load as a library.
    file.write("not a shared library");
    file.close();

    struct Case {
        const char* name;
        QString file; // empty: searched
        QString inError;
    };
    // Three ways to fail: a name searched for and not found, a given file that is missing, and a
    // file that is present but no library. Each error must name the file it tried.
    const Case cases[] = {
        { "kivoraNoSuchModule", QString(), "libkivoraNoSuchModule.so" },
        { "kivoraMissingFile", dir.filePath("libkivoraMissingFile.so"), "libkivoraMissingFile.so" },
        { "kivoraBroken", notALibrary, notALibrary },
    };
    for (const Case& c : cases) {
        // Points the module at the case's file. Setting it back to empty at the end lets later
        // tests search again.
        setPluginModuleFile(c.name, c.file);
        QString error;
        EXPECT_EQ(loadPluginModuleFunction(c.name, "anything", &error), nullptr) << c.name;
        EXPECT_TRUE(error.contains("cannot be loaded")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.inError)) << error.toStdString();
        setPluginModuleFile(c.name, QString());
    }
}

TEST(PluginModule, APlayerWithoutItsModuleReportsEveryOpen)
{
    setPluginModuleFile(mediaModuleName, "/nonexistent/libkivoraMedia.so");
    Errors listener;
    MediaModuleBackend player;
    player.setListener(&listener);
    // Calls before any open must report nothing: after the first open, exactly one error is
    // expected.
    player.play();
    player.seek(100);
    player.close();
    EXPECT_FALSE(player.hasVideo());
    EXPECT_EQ(player.durationMs(), 0);
    EXPECT_TRUE(player.latestFrame().empty());
    // Two rounds show that every open reports the failure again, not only the first one.
    for (int open = 1; open <= 2; ++open) {
        player.open("movie.avi");
        ASSERT_EQ(listener.errors.size(), size_t(open));
        EXPECT_NE(listener.errors.back().find("the movie and sound player is unavailable"), std::string::npos)
            << listener.errors.back();
        EXPECT_NE(listener.errors.back().find("/nonexistent/libkivoraMedia.so"), std::string::npos);
    }
    // No open succeeded, so nothing started and the position stays 0.
    EXPECT_FALSE(player.started());
    EXPECT_EQ(player.positionMs(), 0);
    setPluginModuleFile(mediaModuleName, QString());
}

TEST(PluginModule, AMovieWriterWithoutItsModuleCannotStartARecording)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The module the program finds, loaded first, does not stand in for a file that is missing.
    EXPECT_FALSE(AviWriter::availableCompressors().empty());
    setPluginModuleFile(recorderModuleName, "/nonexistent/libkivoraRecorder.so");
    const std::string movie = dir.filePath("movie.avi").toStdString();
    AviWriter writer;
    // Both attempts must fail and give the missing path as the reason.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(writer.open(movie.c_str()));
        EXPECT_NE(writer.error().find("movie recording is unavailable"), std::string::npos) << writer.error();
        EXPECT_NE(writer.error().find("/nonexistent/libkivoraRecorder.so"), std::string::npos)
            << writer.error();
    }
    EXPECT_FALSE(writer.isOpen());
    // With no open writer, creating a stream and choosing compression both refuse.
    EXPECT_FALSE(writer.createVideoStream(64, 32, 1, 30));
    EXPECT_FALSE(writer.chooseCompression());
    // Once its file is missing the module offers no compressors, although the earlier call found
    // some.
    EXPECT_TRUE(AviWriter::availableCompressors().empty());
    // No movie file may be left behind by the failed opens.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(movie)));
    // Closing a writer that never opened returns true.
    EXPECT_TRUE(writer.close());
    setPluginModuleFile(recorderModuleName, QString());
}

} // namespace
