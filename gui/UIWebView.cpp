/*
 * Looks up the web-view module's create function by name and wraps the view it makes in a
 * unique_ptr, or returns nullptr.
 */
#include <gui/UIWebView.h>

#include <foundation/PluginModule.h>

std::unique_ptr<UIWebView> createUIWebView(QWidget* parent, const UIWebView::Events& events, QString* error)
{
    const auto create = reinterpret_cast<CreateUIWebViewFunction>(
        loadPluginModuleFunction(uiWebViewModuleName, uiWebViewCreateSymbol, error));
    if (!create)
        return nullptr;
    return std::unique_ptr<UIWebView>(create(parent, &events));
}
