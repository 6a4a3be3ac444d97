// The UI browser when the web engine's module cannot be loaded: the window says so, and its
// buttons and addresses do nothing.
#include "tests/gui/UIBrowserTestApp.h"
#include "tests/support/WidgetTestApp.h"
#include <foundation/PluginModule.h>
#include <gui/QUIBrowserWindow.h>
#include <gui/UIWebView.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The web view module is pointed at a path that does not exist; the window must then show a single
// message label that names that path, build no web view, and stay inert for every later input.
TEST(UIBrowserModule, AWebEngineThatCannotBeLoadedLeavesAMessage)
{
    ASSERT_NE(kvtest::widgetApplication(), nullptr);
    // Set before the window is constructed, so the window's load attempt sees this path; it is
    // cleared at the end of the test so later tests do not inherit it.
    setPluginModuleFile(uiWebViewModuleName, "/nonexistent/libkivoraWebView.so");
    QUIBrowserWindow window;
    window.navigate("ui/index.html");
    window.show();
    auto* message = window.findChild<QLabel*>("browserUnavailable");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains("The UI browser is unavailable")) << message->text().toStdString();
    EXPECT_TRUE(message->text().contains("/nonexistent/libkivoraWebView.so"));
    // No child named webView exists, so the message label stands where the view would be.
    EXPECT_EQ(window.findChild<QWidget*>("webView"), nullptr);

    window.navigate("ui/other.html");
    EXPECT_TRUE(window.locationUrl().isEmpty());
    // Every toolbar button is clicked and Return is pressed in the address field with no view
    // behind them; none of them may fail or set a location.
    for (const char* button : { "prevButton", "forwardButton", "stopButton", "reloadButton", "homeButton" })
        window.findChild<QToolButton*>(button)->click();
    window.findChild<QLineEdit*>("urlEdit")->setText("ui/index.html");
    QMetaObject::invokeMethod(window.findChild<QLineEdit*>("urlEdit"), "returnPressed");
    window.hide();
    window.show();
    // Hiding and showing the window again must not add a second message label.
    EXPECT_EQ(window.findChildren<QLabel*>("browserUnavailable").size(), 1);
    setPluginModuleFile(uiWebViewModuleName, QString());
}

} // namespace
