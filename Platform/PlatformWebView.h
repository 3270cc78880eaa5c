#pragma once

// A web view and a button in place of the system's. This host renders no web content: the web
// view records what it was asked to load, and a failed load (FailLoad, as the network would
// report it) reaches its delegate. The button records its title and sends its action when
// tapped. Main thread only.
#include <functional>
#include <string>

#include "Platform/PlatformView.h"

class PlatformWebViewDelegate
{
public:
    virtual ~PlatformWebViewDelegate() = default;
    virtual void WebViewDidStartLoad() {}
    virtual void WebViewDidFinishLoad() {}
    virtual void WebViewDidFailLoad(const std::string& localizedDescription) {}
};

class PlatformWebView : public PlatformView
{
public:
    explicit PlatformWebView(const Rectf& frame) : PlatformView(frame) {}
    void SetDelegate(PlatformWebViewDelegate* delegate) { m_Delegate = delegate; }
    bool ScalesPageToFit() const { return m_ScalesPageToFit; }
    void SetScalesPageToFit(bool value) { m_ScalesPageToFit = value; }

    // The last request's URL, and the last page given as text (empty when none).
    void LoadRequest(const std::string& url);
    void LoadHTMLString(const std::string& html);
    const std::string& GetRequestedURL() const { return m_RequestedURL; }
    const std::string& GetLoadedHTML() const { return m_LoadedHTML; }
    // The current load failed with that description.
    void FailLoad(const std::string& localizedDescription);

private:
    PlatformWebViewDelegate* m_Delegate = nullptr;
    bool m_ScalesPageToFit = false;
    std::string m_RequestedURL;
    std::string m_LoadedHTML;
};

class PlatformButton : public PlatformView
{
public:
    explicit PlatformButton(const Rectf& frame) : PlatformView(frame) {}
    const std::string& GetTitle() const { return m_Title; }
    void SetTitle(const std::string& title) { m_Title = title; }
    // Touch-up-inside.
    void SetAction(std::function<void()> action) { m_Action = std::move(action); }
    void Tap();

private:
    std::string m_Title;
    std::function<void()> m_Action;
};
