#include "Classes/ScreenManagerIPhone.h"

#include "Classes/UI/Keyboard.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

bool ScreenManagerIPhone::SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate)
{
    // Without a device nothing limits the render textures.
    GfxDevice* device = GetGfxDevicePtr();
    if ((width != m_NativeWidth || height != m_NativeHeight) && device != nullptr && !device->SupportsNPOTRenderTextures())
    {
        // A size other than the native one is drawn into a render texture and scaled up.
        ConsolePrintf("NPOT RTs are not supported: ignoring SetResolution\n");
        return false;
    }
    const int orientation = GetScreenOrientation();
    if (orientation == 3 || orientation == 4)
    {
        m_Width = std::max(width, height);
        m_Height = std::min(width, height);
    }
    else if (orientation == 1 || orientation == 2)
    {
        m_Width = std::min(width, height);
        m_Height = std::max(width, height);
    }
    SetCameraWindowRect(Rectf(0.0f, 0.0f, float(m_Width), float(m_Height)));
    return true;
}

int ScreenManagerIPhone::GetSleepTimeout() const { return iPhoneSettingsGetScreenCanDarken() ? 15 : -1; }

void ScreenManagerIPhone::SetSleepTimeout(int timeout) { iPhoneSettingsSetScreenCanDarken(timeout != -1); }

float ScreenManagerIPhone::GetDPI() const { return ::GetDPI(); }

void ScreenManagerIPhone::SetScreenOrientation(int orientation)
{
    if (orientation == m_ScreenOrientation || orientation > 5 || orientation < 0)
        return;
    m_ScreenOrientation = orientation;
    const int w = m_RequestedWidth != -1 ? m_RequestedWidth : m_Width;
    const int h = m_RequestedHeight != -1 ? m_RequestedHeight : m_Height;
    SetResolutionImmediate(w, h, true, 60);
}

void ScreenManagerIPhone::SetNativeResolution(int width, int height)
{
    m_Width = m_NativeWidth = width;
    m_Height = m_NativeHeight = height;
}

ScreenManagerIPhone* GetScreenManagerIPhone() { return dynamic_cast<ScreenManagerIPhone*>(GetScreenManagerPtr()); }

namespace
{
// The records handed out and not destroyed yet. A script's keyboard frees its record from its
// finaliser, which need not run before the process ends; until then the record is kept here.
struct LiveKeyboardRecords
{
    std::mutex lock;
    std::unordered_set<TouchScreenKeyboardRecord*> records;
};

LiveKeyboardRecords& GetLiveKeyboardRecords()
{
    // Never destroyed: a finaliser may destroy a record while the process exits.
    static LiveKeyboardRecords* live = new LiveKeyboardRecords;
    return *live;
}
}

TouchScreenKeyboardRecord* TouchScreenKeyboardCreate(const char* text, int type, bool autocorrection, bool multiline,
                                                     bool secure, bool alert, const char* placeholder)
{
    TouchScreenKeyboardRecord* record =
        new TouchScreenKeyboardRecord{type, placeholder != nullptr ? placeholder : "", autocorrection, multiline, secure, alert};
    {
        LiveKeyboardRecords& live = GetLiveKeyboardRecords();
        std::lock_guard<std::mutex> guard(live.lock);
        live.records.insert(record);
    }
    KeyboardShow(type, autocorrection, multiline, secure, alert, text, record->placeholder.c_str());
    return record;
}

void TouchScreenKeyboardSetActive(TouchScreenKeyboardRecord* record, bool active)
{
    if (!active)
        KeyboardHide();
    else if (record != nullptr)
        KeyboardShow(record->keyboardType, record->autocorrection, record->multiline, record->secure, record->alert,
                     nullptr, record->placeholder.c_str());
}

void TouchScreenKeyboardDestroy(TouchScreenKeyboardRecord* record)
{
    LiveKeyboardRecords& live = GetLiveKeyboardRecords();
    std::lock_guard<std::mutex> guard(live.lock);
    // A record destroyed twice, or never handed out, is left alone.
    if (live.records.erase(record) != 0)
        delete record;
}
bool TouchScreenKeyboardGetVisible() { return KeyboardIsActive(); }
bool TouchScreenKeyboardGetActive() { return KeyboardIsActive(); }
bool TouchScreenKeyboardGetDone() { return KeyboardIsDone(); }
bool TouchScreenKeyboardGetWasCanceled() { return KeyboardWasCanceled(); }
void TouchScreenKeyboardSetHideInput(bool hidden) { KeyboardSetInputHidden(hidden); }
bool TouchScreenKeyboardGetHideInput() { return KeyboardGetInputHidden(); }

void TouchScreenKeyboardGetArea(Rectf& area)
{
    area = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    KeyboardGetArea(area.x, area.y, area.width, area.height);
}

void TouchScreenKeyboardGetText(std::string& text)
{
    text.clear();
    KeyboardGetText(text);
}

void TouchScreenKeyboardSetText(const char* text) { KeyboardSetText(text != nullptr ? text : ""); }
void HideTouchScreenKeyboard() { KeyboardHide(); }

namespace
{
// MD5 (RFC 1321).
struct Md5State
{
    uint32_t a = 0x67452301u, b = 0xefcdab89u, c = 0x98badcfeu, d = 0x10325476u;
};

inline uint32_t Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

void Md5Block(Md5State& s, const uint8_t* block)
{
    static const uint32_t k[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,
                              14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = s.a, b = s.b, c = s.c, d = s.d;
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f;
        int g;
        if (i < 16)
            f = (b & c) | (~b & d), g = i;
        else if (i < 32)
            f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
        else if (i < 48)
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
        else
            f = c ^ (b | ~d), g = (7 * i) % 16;
        const uint32_t t = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + k[i] + m[g], r[i]);
        a = t;
    }
    s.a += a;
    s.b += b;
    s.c += c;
    s.d += d;
}
} // namespace

int ComputeMD5(const void* data, size_t length, uint8_t digest[16])
{
    Md5State state;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    for (; length - done >= 64; done += 64)
        Md5Block(state, bytes + done);
    uint8_t tail[128] = {};
    const size_t rest = length - done;
    if (rest > 0)
        std::memcpy(tail, bytes + done, rest);
    tail[rest] = 0x80;
    const size_t tailLength = rest < 56 ? 64 : 128;
    const uint64_t bits = uint64_t(length) * 8u;
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 8 + i] = uint8_t(bits >> (8 * i));
    Md5Block(state, tail);
    if (tailLength == 128)
        Md5Block(state, tail + 64);
    const uint32_t words[4] = {state.a, state.b, state.c, state.d};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[i * 4 + j] = uint8_t(words[i] >> (8 * j));
    return 1;
}
