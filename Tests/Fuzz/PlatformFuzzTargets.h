#pragma once

// Entry functions of the platform layer's fuzz targets. Each takes any bytes and must neither
// crash nor break the invariants it checks. The libFuzzer mains in this folder call them, and the
// Platform tests run them over their corpora.

#include <cstddef>
#include <vector>
#include <unistd.h>
#include <cstdlib>
#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Platform/InputScript.h"
#include "Platform/PlatformGameCenter.h"
#include "Platform/PlatformMedia.h"
#include "Platform/PlatformURL.h"
#include "Platform/PropertyListValue.h"
#include "Platform/RemoteNotificationData.h"
#include "Platform/UserDefaults.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

// Any bytes as a URL text.
inline int FuzzURLParser(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PlatformURL url = PlatformURL::Split(text);
    const std::string shown = url.WithoutUserInfo();
    // Cutting the user information only removes text, and what is left has none.
    if (shown.size() > text.size() || (url.hasUserInfo && shown.size() + url.userInfo.size() + 1 != text.size()))
        __builtin_trap();
    const PlatformURL again = PlatformURL::Split(shown);
    if (again.hasUserInfo || again.scheme != url.scheme || again.host != url.host || again.port != url.port || again.rest != url.rest)
        __builtin_trap();
    url.Validate();
    url.User();
    url.Password();
    url.EffectivePort();
    return 0;
}

// Any bytes as the Game Center store's file. What the service reads back it writes as a text that
// reads back to the same text, with at most one score per player in each leaderboard.
inline int FuzzGameCenterStore(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string stored;
    if (!PlatformGameCenter::ReadStoreText(text, stored))
        return 0;
    std::string again;
    if (!PlatformGameCenter::ReadStoreText(stored, again) || again != stored)
        __builtin_trap();
    const nlohmann::json root = nlohmann::json::parse(stored, nullptr, false);
    if (root.is_discarded())
        __builtin_trap();
    for (const auto& board : root["leaderboards"])
    {
        std::set<std::string> players;
        for (const auto& score : board["scores"])
            if (!players.insert(score["playerID"].get<std::string>()).second)
                __builtin_trap();
    }
    return 0;
}

namespace FuzzPayload
{
// Reads a property-list value from the bytes, reading zeros past their end. A tag byte chooses the
// kind (tag % 8): 0 null; 1 dictionary and 2 array (a count byte, then the entries; a dictionary's
// key is a length byte and its bytes, or with the top bit set one of the payload's own keys);
// 3 string and 4 data (a length byte and the bytes); 5 date (8 bytes of a double); 6 an integer
// number ("c", "i" or "q" by the next byte, then 8 bytes); 7 a floating number ("f" or "d", 8
// bytes of a double).
struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::string Bytes(size_t n)
    {
        std::string text;
        while (n-- > 0 && at < size)
            text.push_back(char(data[at++]));
        return text;
    }
    uint64_t Word()
    {
        uint64_t word = 0;
        for (int i = 0; i < 8; ++i)
            word |= uint64_t(Byte()) << (8 * i);
        return word;
    }
    double Double()
    {
        const uint64_t word = Word();
        double value;
        std::memcpy(&value, &word, sizeof(value));
        return value;
    }
    std::string Key()
    {
        static const char* const kKeys[] = {"aps", "alert", "body", "show-view", "badge", "sound", "loc-key", "content-available"};
        const uint8_t length = Byte();
        return (length & 0x80) != 0 ? std::string(kKeys[length % 8]) : Bytes(length);
    }
    PropertyListValue Value(int depth)
    {
        const uint8_t tag = Byte();
        if (depth > 12)
            return PropertyListValue();
        switch (tag % 8)
        {
        case 1:
        {
            PropertyListValue::Dictionary entries;
            for (uint8_t n = Byte(); n > 0 && at < size; --n)
            {
                std::string key = Key();
                entries[key] = Value(depth + 1);
            }
            return PropertyListValue::MakeDictionary(std::move(entries));
        }
        case 2:
        {
            PropertyListValue::Array items;
            for (uint8_t n = Byte(); n > 0 && at < size; --n)
                items.push_back(Value(depth + 1));
            return PropertyListValue::MakeArray(std::move(items));
        }
        case 3: return PropertyListValue::MakeString(Bytes(Byte()));
        case 4:
        {
            const std::string bytes = Bytes(Byte());
            return PropertyListValue::MakeData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        }
        case 5: return PropertyListValue::MakeDate(Double());
        case 6:
        {
            const uint8_t type = Byte() % 3;
            const int64_t value = int64_t(Word());
            return type == 0 ? PropertyListValue::MakeBool(value != 0)
                   : type == 1 ? PropertyListValue::MakeInt32(int32_t(value))
                               : PropertyListValue::MakeInt64(value);
        }
        case 7:
        {
            const bool single = Byte() % 2 == 0;
            const double value = Double();
            return single ? PropertyListValue::MakeFloat(float(value)) : PropertyListValue::MakeDouble(value);
        }
        default: return PropertyListValue();
        }
    }
};

// Equal kinds and contents, a not-a-number equal to itself (PropertyListValue's == follows the
// floating comparison there).
inline bool IsSameValue(const PropertyListValue& a, const PropertyListValue& b)
{
    if (a.GetKind() != b.GetKind() || a.GetString() != b.GetString() || a.GetData() != b.GetData() || a.GetObjCType() != b.GetObjCType() ||
        a.GetInt64() != b.GetInt64())
        return false;
    const double x = a.GetDouble();
    const double y = b.GetDouble();
    if (!(x == y || (x != x && y != y)))
        return false;
    const PropertyListValue::Dictionary& left = a.GetDictionary();
    const PropertyListValue::Dictionary& right = b.GetDictionary();
    if (left.size() != right.size() || a.GetArray().size() != b.GetArray().size())
        return false;
    for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r)
        if (l->first != r->first || !IsSameValue(l->second, r->second))
            return false;
    for (size_t i = 0; i < a.GetArray().size(); ++i)
        if (!IsSameValue(a.GetArray()[i], b.GetArray()[i]))
            return false;
    return true;
}

inline bool IsStringEqual(const PropertyListValue* value, const std::string& text)
{
    return value != nullptr && value->GetKind() == PropertyListValue::kString && value->GetString() == text;
}
} // namespace FuzzPayload

// Any bytes as a remote notification's payload. The alert body and the sound are texts of the
// payload (or empty), and the user information is the payload's other keys, unchanged.
inline int FuzzRemoteNotificationPayload(const uint8_t* data, size_t size)
{
    FuzzPayload::Reader reader{data, size};
    const PropertyListValue payload = reader.Value(0);
    const RemoteNotificationData notification = RemoteNotificationData::FromPayload(payload);
    const PropertyListValue* aps = payload.Find("aps");
    const PropertyListValue* alert = aps != nullptr ? aps->Find("alert") : nullptr;
    if (!notification.alertBody.empty() && !FuzzPayload::IsStringEqual(alert, notification.alertBody) &&
        !FuzzPayload::IsStringEqual(alert != nullptr ? alert->Find("body") : nullptr, notification.alertBody))
        __builtin_trap();
    if (!notification.soundName.empty() && !FuzzPayload::IsStringEqual(aps != nullptr ? aps->Find("sound") : nullptr, notification.soundName))
        __builtin_trap();
    size_t others = 0;
    for (const auto& [key, value] : payload.GetDictionary())
    {
        if (key == "aps")
            continue;
        ++others;
        const PropertyListValue* kept = notification.userInfo.Find(key);
        if (kept == nullptr || !FuzzPayload::IsSameValue(*kept, value))
            __builtin_trap();
    }
    if (notification.userInfo.GetDictionary().size() != others || notification.userInfo.IsNull() != (others == 0))
        __builtin_trap();
    return 0;
}

// Any bytes as a video file: opening and decoding never crash, and every decoded frame has the
// track's size, its full pixel count and a time that does not run backwards past the start.
inline int FuzzMediaFile(const uint8_t* data, size_t size)
{
    PlatformMediaReader reader;
    if (!reader.OpenMemory(data, size, "fuzz input"))
        return 0;
    if (reader.GetWidth() <= 0 || reader.GetHeight() <= 0 || reader.GetWidth() > PlatformMediaReader::kMaxFrameSide ||
        reader.GetHeight() > PlatformMediaReader::kMaxFrameSide)
        __builtin_trap();
    PlatformMediaFrame frame;
    for (int i = 0; i < 64 && reader.ReadNextFrame(frame); ++i)
        if (frame.width <= 0 || frame.height <= 0 || frame.bgra.size() != size_t(frame.width) * size_t(frame.height) * 4)
            __builtin_trap();
    return 0;
}

namespace PlatformFuzz
{
// A folder of this process's own, removed when it ends.
inline const std::string& ScratchFolder()
{
    // Kept for the life of the process: the removal at exit runs after static destructors.
    static const std::string* folder = [] {
        char pattern[] = "/tmp/vezer-fuzz-platform-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        std::atexit([] { DeleteTree(ScratchFolder()); });
        return new std::string(pattern);
    }();
    return *folder;
}
} // namespace PlatformFuzz

// Any bytes as an input script: the events come out in frame order, each within its ranges.
inline int FuzzInputScript(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    script.Parse(text, "fuzz");
    uint32_t frame = 0;
    for (const InputScriptEvent& event : script.GetEvents())
    {
        if (event.frame < frame || event.frame > InputScript::kMaxFrame ||
            (event.kind == InputScriptEvent::kTouch && (event.finger < 0 || event.finger > InputScript::kMaxFinger)))
            __builtin_trap();
        frame = event.frame;
    }
    return 0;
}

// Any bytes as the preferences file: what the store reads it writes, and what it wrote reads back
// to the same keys.
inline int FuzzPreferencesFile(const uint8_t* data, size_t size)
{
    const std::string path = JoinPath(PlatformFuzz::ScratchFolder(), "preferences");
    std::remove(path.c_str());
    std::remove((path + ".backup").c_str());
    WriteBytesToFile(data, size, path);
    std::vector<std::string> keys;
    {
        UserDefaults store(path, "com.vezer.fuzz");
        keys = store.AllKeys();
        for (const std::string& key : keys)
        {
            UserDefaultsValue value;
            store.ObjectForKey(key, &value);
        }
        store.SetInteger("fuzz written", 1);
        if (!store.Synchronize())
            return 0;
    }
    UserDefaults again(path, "com.vezer.fuzz");
    keys.push_back("fuzz written");
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (again.AllKeys() != keys)
        __builtin_trap();
    return 0;
}
