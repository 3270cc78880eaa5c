/*
 * Puts a web page and a close button on the application's key window and gives the screen back to
 * the game afterwards. Load attaches both views and requests the page, the button's action runs
 * Close, and a failed load arrives through the delegate call, which swaps the page for an error
 * text.
 */
#include "Classes/UI/WebViewController.h"

#include "Platform/PlatformApplication.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Utilities/HtmlEscape.h"

WebViewController::WebViewController()
    : m_WebView(std::make_unique<PlatformWebView>(Rectf(0.0f, 16.0f, 320.0f, 432.0f)))
    , m_CloseButton(std::make_unique<PlatformButton>(Rectf(0.0f, 448.0f, 320.0f, 32.0f)))
{
    m_WebView->SetScalesPageToFit(true);
    m_WebView->SetDelegate(this);
    m_CloseButton->SetTitle("Close");
    m_CloseButton->SetAction([this] { Close(); });
}

WebViewController::~WebViewController()
{
    // Cleared before the members are destroyed, so that a late load callback cannot reach this
    // object.
    m_WebView->SetDelegate(nullptr);
    m_WebView->RemoveFromSuperview();
    m_CloseButton->RemoveFromSuperview();
}

void WebViewController::Load(const std::string& url)
{
    if (PlatformWindow* window = PlatformWindow::GetKeyWindow())
    {
        window->AddSubview(m_WebView.get());
        window->AddSubview(m_CloseButton.get());
    }
    PlatformApplication::Shared().SetStatusBarHidden(false);
    m_WebView->LoadRequest(url);
}

// Only detaches the two views; they live on, so Load can show them again.
void WebViewController::Close()
{
    m_WebView->RemoveFromSuperview();
    m_CloseButton->RemoveFromSuperview();
    PlatformApplication::Shared().SetStatusBarHidden(true);
    SetPlayerPause(0);
}

void WebViewController::WebViewDidFailLoad(const std::string& localizedDescription)
{
    // The description comes from the network layer and may carry markup from the failing page.
    m_WebView->LoadHTMLString("<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHtml(localizedDescription) +
                              "</font></center></html>");
}
