#pragma once
// The web view of the UI browser as the rest of the program sees it. The view, its page and the
// web engine live in the module "kivoraWebView" (gui/web/), which is loaded when the first view is
// made (the browser window's first show): the program starts without the web engine's libraries.
//
// The page never runs Lua itself: a click on a "vlnp://" link in the main frame of a document
// comes out as `linkClicked` (UIBrowserLinks.h decides whether it runs); the engine loads no
// "vlnp" address and cancels every navigation to one (logged).
//
// The page is drawn by a renderer process of the engine. When it ends while the view lives (a crash,
// a kill, a hang-up sent to the program's whole process group), the page is loaded again once
// control is back in the event loop (never after the view is gone), with a console line; a page
// whose renderer keeps ending is loaded again at most three times in thirty seconds, then left
// blank until it is opened again, with a console line.

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

class UIWebView {
public:
    // What the view reports, on the GUI thread.
    struct Events {
        // A user's click on a Lua link: the link's text and the address of the document it is on.
        std::function<void(const QString& address, const QString& documentUrl)> linkClicked;
        // An ordinary navigation is about to happen.
        std::function<void()> navigationAccepted;
        std::function<void(const QUrl&)> urlChanged;
        std::function<void(const QString&)> titleChanged;
        std::function<void(int)> loadProgress;
        std::function<void(bool)> loadFinished;
        // A line for the program's console.
        std::function<void(const QString&)> consoleLine;
    };

    virtual ~UIWebView() = default;
    // The view's widget (object name "webView"), a child of the parent it was made in; it goes
    // with this object, page and profile after it.
    virtual QWidget* widget() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
};

// The module's one function: makes a view in `parent` (the caller owns it).
using CreateUIWebViewFunction = UIWebView* (*)(QWidget* parent, const UIWebView::Events* events);
inline constexpr char uiWebViewModuleName[] = "kivoraWebView";
inline constexpr char uiWebViewCreateSymbol[] = "kivoraCreateUIWebView";

// Loads the module on first use and makes a view in `parent`; nullptr with the reason in `error`
// when the module cannot be loaded.
std::unique_ptr<UIWebView> createUIWebView(QWidget* parent, const UIWebView::Events& events, QString* error);
