#include "SteamNativeFake.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Mono/MonoAdapter.h"

namespace
{
using ManagedCallback = void (*)(int32_t id, const void* data, int32_t size);
using ManagedResultCallback = void (*)(int32_t id, const void* data, int32_t size, bool ioFailure);

// One report waiting for the next native pump.
struct Report
{
    bool result;
    int32_t id;
    std::vector<uint8_t> data;
    int32_t size;
    bool ioFailure;
};

// The scripted answers and the record of calls; the binding runs on one thread.
struct FakeState
{
    int32_t loadStatus = 0;
    bool startupResult = true;
    int32_t errorCode = 0;
    int32_t interfaceVersion = 786;
    uint64_t appId = 0;
    ManagedCallback callback = nullptr;
    ManagedResultCallback resultCallback = nullptr;
    std::vector<Report> reports;
    std::string calls;
    // The answer of the recorded entry points, and the bytes they write into the buffers given.
    bool answer = true;
    std::vector<uint8_t> bytes;
};

FakeState g_State;

void Record(const std::string& call)
{
    if (!g_State.calls.empty())
        g_State.calls += "|";
    g_State.calls += call;
}

char* Copy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string Hex(uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

// Writes the scripted bytes into a buffer of size bytes, no further.
void Fill(void* buffer, int64_t size)
{
    size_t count = std::min(static_cast<size_t>(std::max<int64_t>(size, 0)), g_State.bytes.size());
    if (buffer != nullptr && count > 0)
        std::memcpy(buffer, g_State.bytes.data(), count);
}

void Queue(bool result, int32_t id, const uint8_t* data, int32_t size, bool ioFailure)
{
    Report report{result, id, {}, size, ioFailure};
    if (data != nullptr && size > 0)
        report.data.assign(data, data + size);
    g_State.reports.push_back(std::move(report));
}

extern "C"
{
int32_t FakeGetSteamLoadStatus() { return g_State.loadStatus; }
bool FakeStartup(int32_t version)
{
    Record("Startup " + std::to_string(version));
    if (g_State.startupResult)
        g_State.loadStatus = 1;
    return g_State.startupResult;
}
int32_t FakeGetErrorCode() { return g_State.errorCode; }
int32_t FakeGetInterfaceVersion() { return g_State.interfaceVersion; }
uint64_t FakeGetAppID() { return g_State.appId; }
void FakeRegisterManagedCallbacks(ManagedCallback callback, ManagedResultCallback resultCallback)
{
    Record("RegisterManagedCallbacks");
    g_State.callback = callback;
    g_State.resultCallback = resultCallback;
}
void FakeRemoveManagedCallbacks()
{
    Record("RemoveManagedCallbacks");
    g_State.callback = nullptr;
    g_State.resultCallback = nullptr;
}
void FakeShutdown()
{
    Record("Shutdown");
    g_State.loadStatus = 0;
}
// Delivers every queued report through the registered entry points, in queue order, on the
// calling thread; a report without data passes a null block.
void FakeHandleCallbacks()
{
    std::vector<Report> reports;
    reports.swap(g_State.reports);
    for (const Report& report : reports)
    {
        const void* data = report.data.empty() ? nullptr : report.data.data();
        if (report.result && g_State.resultCallback != nullptr)
            g_State.resultCallback(report.id, data, report.size, report.ioFailure);
        else if (!report.result && g_State.callback != nullptr)
            g_State.callback(report.id, data, report.size);
    }
}

// One recorded entry point per argument shape: outs, buffers, text in and out, 64-bit ids and
// returned records.
bool FakeUtilsGetImageSize(int32_t image, uint32_t* width, uint32_t* height)
{
    Record("GetImageSize " + std::to_string(image));
    if (!g_State.answer)
        return false;
    *width = 2;
    *height = 2;
    return true;
}
bool FakeUtilsGetImageRGBA(int32_t image, uint8_t* destination, int32_t size)
{
    Record("GetImageRGBA " + std::to_string(image) + " " + std::to_string(size));
    Fill(destination, size);
    return g_State.answer;
}
const char* FakeUtilsGetIPCountry() { return "NO"; }
bool FakeUtilsGetEnteredGamepadTextInput(char* text, uint32_t size)
{
    Record("GetEnteredGamepadTextInput " + std::to_string(size));
    Fill(text, size);
    return g_State.answer;
}
bool FakeUtilsIsAPICallCompleted(uint64_t call, bool* failed)
{
    Record("IsAPICallCompleted " + Hex(call));
    *failed = true;
    return g_State.answer;
}
bool FakeUtilsGetAPICallResult(uint64_t call, void* result, int32_t size, int32_t expected, bool* failed)
{
    Record("GetAPICallResult " + Hex(call) + " " + std::to_string(size) + " " + std::to_string(expected));
    Fill(result, size);
    *failed = !g_State.answer;
    return g_State.answer;
}
bool FakeUtilsShowGamepadTextInput(int32_t inputMode, int32_t lineMode, const char* description, uint32_t maxCharacters)
{
    Record("ShowGamepadTextInput " + std::to_string(inputMode) + " " + std::to_string(lineMode) + " " + Text(description) + " " +
           std::to_string(maxCharacters));
    return g_State.answer;
}
bool FakeScreenshotsTagUser(uint32_t screenshot, uint64_t user)
{
    Record("TagUser " + std::to_string(screenshot) + " " + Hex(user));
    return g_State.answer;
}
bool FakeScreenshotsSetLocation(uint32_t screenshot, const char* location)
{
    Record("SetLocation " + std::to_string(screenshot) + " " + Text(location));
    return g_State.answer;
}
uint32_t FakeScreenshotsAddScreenshotToLibrary(const char* file, const char* thumbnail, int32_t width, int32_t height)
{
    Record("AddScreenshotToLibrary " + Text(file) + " " + Text(thumbnail) + " " + std::to_string(width) + "x" + std::to_string(height));
    return 9;
}

// The tables' controls.
void FakeAnswer(bool answer, const uint8_t* bytes, int32_t size)
{
    g_State.answer = answer;
    g_State.bytes.assign(bytes, bytes + std::max(size, 0));
}
void FakeScript(int32_t loadStatus, bool startupResult, int32_t errorCode, int32_t interfaceVersion, uint64_t appId)
{
    g_State.loadStatus = loadStatus;
    g_State.startupResult = startupResult;
    g_State.errorCode = errorCode;
    g_State.interfaceVersion = interfaceVersion;
    g_State.appId = appId;
}
void FakeQueueCallback(int32_t id, const uint8_t* data, int32_t size) { Queue(false, id, data, size, false); }
void FakeQueueResult(int32_t id, const uint8_t* data, int32_t size, bool ioFailure) { Queue(true, id, data, size, ioFailure); }
bool FakeIsRegistered() { return g_State.callback != nullptr && g_State.resultCallback != nullptr; }
// The calls since the last take, "|"-separated; taking clears them.
char* FakeTakeCalls()
{
    char* calls = Copy(g_State.calls);
    g_State.calls.clear();
    return calls;
}
void FakeReset()
{
    g_State = FakeState();
}
}
} // namespace

void RegisterSteamNativeFake()
{
    struct Entry
    {
        const char* name;
        const void* address;
    };
    const Entry entries[] = {
        {"Services_GetSteamLoadStatus", reinterpret_cast<const void*>(&FakeGetSteamLoadStatus)},
        {"Services_Startup", reinterpret_cast<const void*>(&FakeStartup)},
        {"Services_GetErrorCode", reinterpret_cast<const void*>(&FakeGetErrorCode)},
        {"Services_GetInterfaceVersion", reinterpret_cast<const void*>(&FakeGetInterfaceVersion)},
        {"Services_GetAppID", reinterpret_cast<const void*>(&FakeGetAppID)},
        {"Services_HandleCallbacks", reinterpret_cast<const void*>(&FakeHandleCallbacks)},
        {"Services_RegisterManagedCallbacks", reinterpret_cast<const void*>(&FakeRegisterManagedCallbacks)},
        {"Services_RemoveManagedCallbacks", reinterpret_cast<const void*>(&FakeRemoveManagedCallbacks)},
        {"Services_Shutdown", reinterpret_cast<const void*>(&FakeShutdown)},
        {"Utils_GetImageSize", reinterpret_cast<const void*>(&FakeUtilsGetImageSize)},
        {"Utils_GetImageRGBA", reinterpret_cast<const void*>(&FakeUtilsGetImageRGBA)},
        {"Utils_GetIPCountry", reinterpret_cast<const void*>(&FakeUtilsGetIPCountry)},
        {"Utils_GetEnteredGamepadTextInput", reinterpret_cast<const void*>(&FakeUtilsGetEnteredGamepadTextInput)},
        {"Utils_IsAPICallCompleted", reinterpret_cast<const void*>(&FakeUtilsIsAPICallCompleted)},
        {"Utils_GetAPICallResult", reinterpret_cast<const void*>(&FakeUtilsGetAPICallResult)},
        {"Utils_ShowGamepadTextInput", reinterpret_cast<const void*>(&FakeUtilsShowGamepadTextInput)},
        {"Screenshots_TagUser", reinterpret_cast<const void*>(&FakeScreenshotsTagUser)},
        {"Screenshots_SetLocation", reinterpret_cast<const void*>(&FakeScreenshotsSetLocation)},
        {"Screenshots_AddScreenshotToLibrary", reinterpret_cast<const void*>(&FakeScreenshotsAddScreenshotToLibrary)},
        {"SteamFake_Answer", reinterpret_cast<const void*>(&FakeAnswer)},
        {"SteamFake_Script", reinterpret_cast<const void*>(&FakeScript)},
        {"SteamFake_QueueCallback", reinterpret_cast<const void*>(&FakeQueueCallback)},
        {"SteamFake_QueueResult", reinterpret_cast<const void*>(&FakeQueueResult)},
        {"SteamFake_IsRegistered", reinterpret_cast<const void*>(&FakeIsRegistered)},
        {"SteamFake_TakeCalls", reinterpret_cast<const void*>(&FakeTakeCalls)},
        {"SteamFake_Reset", reinterpret_cast<const void*>(&FakeReset)},
    };
    for (const Entry& entry : entries)
        MonoRegisterNativeSymbol(entry.name, entry.address);
}
