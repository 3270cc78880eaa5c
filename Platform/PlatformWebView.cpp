/*
 * Records what was asked for and calls the delegate or the button's action directly, before the
 * call returns; with none set, nothing is reported.
 */
#include "Platform/PlatformWebView.h"

void PlatformWebView::LoadRequest(const std::string& url)
{
    m_RequestedURL = url;
    // Drops the earlier page's text, whereas LoadHTMLString leaves the requested URL alone.
    m_LoadedHTML.clear();
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidStartLoad();
}

void PlatformWebView::LoadHTMLString(const std::string& html)
{
    m_LoadedHTML = html;
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidStartLoad();
}

void PlatformWebView::FailLoad(const std::string& localizedDescription)
{
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidFailLoad(localizedDescription);
}

void PlatformButton::Tap()
{
    if (m_Action)
        m_Action();
}
