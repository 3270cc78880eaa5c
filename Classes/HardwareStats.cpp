#include "Classes/HardwareStats.h"

#include <cstdio>
#include <cstring>

#include "Classes/ScreenManagerIPhone.h"
#include "Platform/DeviceInfo.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlayerPrefs.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char kFormSpecials[] = "@&;:<>=?\"'/\\!#%+";
const char kStatsDoneKey[] = "StatsDone";
const char kEngineVersion[] = "4.2.0f4";
const int kPlatformNumber = 8;
} // namespace

std::string FormEncode(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string result;
    for (unsigned char c : text)
    {
        if (c == ' ')
            result += '+';
        else if (c < 0x20 || c > 0x7e || std::strchr(kFormSpecials, c) != nullptr)
        {
            result += '%';
            result += kHex[c >> 4];
            result += kHex[c & 15];
        }
        else
            result += static_cast<char>(c);
    }
    return result;
}

std::string CleanGraphicsVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    const size_t p = version.find(driver);
    if (p == std::string::npos || p < 2)
        return version;
    std::string cleaned = version;
    cleaned.erase(p - 1, driver.size() + 1);
    return cleaned;
}

std::string BuildHardwareStatsReport(const HardwareStatsValues& v, const std::string& salt)
{
    const std::string version = CleanGraphicsVersion(v.version, v.driver);
    const std::string digested = salt + v.uniqueIdentifier + v.operatingSystem + v.processorType + v.rendererName + v.vendorName + version;
    uint8_t digest[16];
    ComputeMD5(digested.data(), digested.size(), digest);
    char hash[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(hash + 2 * i, 3, "%02x", digest[i]);
    char screen[64];
    std::snprintf(screen, sizeof(screen), "%u x %u", v.screenWidth, v.screenHeight);

    std::string body;
    body += "os=" + FormEncode(v.operatingSystem);
    body += "&cpu=" + FormEncode(v.processorType);
    body += "&gfxname=" + FormEncode(v.rendererName);
    body += "&gfxvendor=" + FormEncode(v.vendorName);
    body += "&gfxversion=" + FormEncode(version);
    body += "&gfxdriver=" + FormEncode(v.driver);
    body += "&cpucount=" + std::to_string(v.processorCount);
    body += "&ram=" + std::to_string(v.memoryMB);
    body += "&vram=" + std::to_string(v.videoMemoryMB);
    body += "&screen=" + FormEncode(screen);
    body += "&platform=" + std::to_string(kPlatformNumber);
    body += std::string("&hash=") + hash;
    body += "&appId=" + FormEncode(v.bundleIdentifier);
    body += "&uuid=" + v.uniqueIdentifier;
    body += "&model=" + v.model;
    body += std::string("&vezer=") + kEngineVersion;
    body += "&build=" + v.buildVersion;
    return body;
}

HardwareStatsValues CollectHardwareStatsValues()
{
    HardwareStatsValues v;
    SystemInfoGetOperatingSystem(v.operatingSystem);
    SystemInfoGetProcessorType(v.processorType);
    const GraphicsCaps& caps = GetGraphicsCaps();
    v.rendererName = caps.rendererString;
    v.vendorName = caps.vendorString;
    v.version = caps.fixedVersionString;
    v.driver = caps.driverVersionString;
    v.processorCount = GetProcessorCount();
    v.memoryMB = GetPhysicalMemoryMB();
    v.videoMemoryMB = static_cast<int>(caps.videoMemoryMB);
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        v.screenWidth = static_cast<unsigned>(screen->GetWidth());
        v.screenHeight = static_cast<unsigned>(screen->GetHeight());
    }
    if (PlayerSettings* settings = GetPlayerSettingsIfExists())
        v.bundleIdentifier = settings->m_IPhoneBundleIdentifier;
    v.uniqueIdentifier = SystemInfoGetDeviceUniqueIdentifier();
    v.model = SystemInfoGetDeviceModel();
    BuildSettings* build = GetBuildSettingsPtr();
    v.buildVersion = build != nullptr ? build->m_Version : "0.0.0";
    return v;
}

std::string GetHardwareStatsDestination(std::string& salt)
{
    const PlatformInfoDictionary& info = PlatformInfoDictionary::Main();
    const std::string url = info.GetString("HardwareStatsURL");
    salt = info.GetString("HardwareStatsSalt");
    if (url.empty() && salt.empty())
        return std::string();
    if (url.compare(0, 8, "https://") != 0 || url.size() <= 8)
    {
        ErrorString("The hardware report is off: the setting 'HardwareStatsURL' must be an https URL.");
        return std::string();
    }
    if (salt.size() != kHardwareStatsSaltLength)
    {
        ErrorString("The hardware report is off: the setting 'HardwareStatsSalt' must hold 28 characters.");
        return std::string();
    }
    return url;
}

void SendHardwareStats(HardwareStatsRequest** request)
{
    if (request == nullptr || !IsInteractiveRun())
        return;
    PlayerSettings* settings = GetPlayerSettingsIfExists();
    if (settings == nullptr || !settings->m_EnableHWStatistics)
        return;
    std::string salt;
    const std::string url = GetHardwareStatsDestination(salt);
    if (url.empty())
        return;
    if (GetPreferenceBool(kStatsDoneKey, false))
        return;
    SetPreferenceBool(kStatsDoneKey, true);

    const std::string body = BuildHardwareStatsReport(CollectHardwareStatsValues(), salt);
    WWW::Headers headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    WWW* download = WWW::Create(url.c_str(), body.data(), static_cast<int>(body.size()), headers);
    if (download == nullptr)
        return;
    *request = new HardwareStatsRequest{download};
}

void ReleaseStatsRequest(HardwareStatsRequest** request)
{
    if (request == nullptr || *request == nullptr)
        return;
    if ((*request)->download != nullptr)
        (*request)->download->Release();
    delete *request;
    *request = nullptr;
}
