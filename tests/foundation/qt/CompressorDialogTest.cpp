// The compressor dialog of the AVI writer.
#include <foundation/AviWriter.h>
#include <foundation/qt/CompressorDialog.h>

#include "tests/support/WidgetTestApp.h"

#include <QInputDialog>
#include <gtest/gtest.h>

namespace {

// Runs the compressor choice dialog twice against the names the AVI writer reports, answering each
// modal input dialog as it appears: a reject must return false and leave the chosen string as it
// was, while picking "mjpeg" from the combo list and accepting must return true and store that
// name.
TEST(CompressorDialog, CancelAndChoice)
{
    ASSERT_NE(kvtest::widgetApplication(), nullptr);
    const std::vector<std::string> names = AviWriter::availableCompressors();
    std::string chosen = "unchanged";
    kvtest::whenModalShown([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_FALSE(chooseCompressorInDialog(nullptr, names, chosen));
    EXPECT_EQ(chosen, "unchanged");

    kvtest::whenModalShown([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->comboBoxItems().contains("mjpeg"));
        dialog->setTextValue("mjpeg");
        dialog->accept();
    });
    EXPECT_TRUE(chooseCompressorInDialog(nullptr, names, chosen));
    EXPECT_EQ(chosen, "mjpeg");
}

} // namespace
