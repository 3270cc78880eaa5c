#pragma once

// An application shell for tests that make web requests without the player: it makes the
// platform download and does nothing else. ScopedWebRequestShell installs one for a scope and puts
// back the shell installed before.

#include <cstdlib>

#include "Classes/iPhoneWWW.h"
#include "Common/QuietApplicationShell.h"

class WebRequestShell final : public QuietApplicationShell
{
public:
    WWW* CreateWWW(const char* url, const void* postData, int postLength, const std::map<std::string, std::string>& headers, bool cached,
                   int cacheVersion, uint32_t expectedCrc) override
    {
        return new iPhoneWWW(url, postData, postLength, headers, cached, cacheVersion, expectedCrc);
    }
};

class ScopedWebRequestShell
{
public:
    ScopedWebRequestShell() : m_Previous(GetApplicationShell()) { SetApplicationShell(&m_Shell); }
    ~ScopedWebRequestShell() { SetApplicationShell(m_Previous); }
    ScopedWebRequestShell(const ScopedWebRequestShell&) = delete;
    ScopedWebRequestShell& operator=(const ScopedWebRequestShell&) = delete;

private:
    WebRequestShell m_Shell;
    ApplicationShell* m_Previous;
};
