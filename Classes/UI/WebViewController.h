#pragma once

// A page shown inside the application: a fixed 320 x 432 point web view from y = 16 with a
// "Close" button under it, on the key window. Loading failures show an error page. Whoever shows
// it is expected to have paused the player; closing always sets it running. The shell offers it
// to plug-ins; the engine does not create one. Main thread only.
#include <memory>
#include <string>

#include "Platform/PlatformViewController.h"
#include "Platform/PlatformWebView.h"

class WebViewController : public PlatformViewController, public PlatformWebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;

    // Adds the web view and then the button to the key window, shows the status bar and loads
    // the URL.
    void Load(const std::string& url);
    // The close button: removes both from the window, hides the status bar, runs the player.
    void Close();

    void WebViewDidFailLoad(const std::string& localizedDescription) override;

    PlatformWebView& GetWebView() { return *m_WebView; }
    PlatformButton& GetCloseButton() { return *m_CloseButton; }

private:
    std::unique_ptr<PlatformWebView> m_WebView;
    std::unique_ptr<PlatformButton> m_CloseButton;
};
