/*
 * Answers questions about the device, system and user folders by putting caches, tables and
 * fallbacks in front of the Platform functions. The machine identifier feeds one shared model
 * record, from which the generation, the iPhone test and the DPI follow, so an override changes
 * them all together. Most texts are read on first use and kept in static strings, whose c_str()
 * pointers are handed out. Version tests compare the cached system version with a number-aware
 * text comparison.
 */
#include "Platform/DeviceInfo.h"

#include "Platform/PlatformDevice.h"
#include "Platform/PlatformFolders.h"
#include "Runtime/Utilities/Word.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <time.h>
#include <sched.h>
#include <unistd.h>

const char* const kNoBackupAttributeName = "user.vezer.NoBackup";

namespace
{
// Generations by machine identifier: exact names, or prefixes ending in ','. First match wins;
// the two-part iPad prefixes split on the number after the comma.
struct GenerationEntry
{
    // For a prefix entry the closing comma matters: "iPhone3," must not match "iPhone30,1".
    const char* identifier;
    bool prefix;
    int generation;
};

const GenerationEntry kGenerations[] = {
    {"iPhone1,1", false, 1},
    {"iPhone1,2", false, 2},
    {"iPhone2,1", false, 3},
    {"iPhone3,", true, 8},
    {"iPhone4,", true, 11},
    {"iPhone5,", true, 13},
    {"iPod1,1", false, 4},
    {"iPod2,1", false, 5},
    {"iPod3,1", false, 6},
    {"iPod4,1", false, 9},
    {"iPod5,", true, 14},
    {"iPad1,1", false, 7},
};

struct SplitGeneration
{
    const char* prefix;
    int firstNumberOfLater; // numbers from this one up are the later model
    int earlier;
    int later;
};

// "iPad2,4" gives 10 because 4 is below 5, and "iPad2,5" gives 15; "iPad3,3" gives 12 and
// "iPad3,4" gives 16.
const SplitGeneration kSplitGenerations[] = {
    {"iPad2,", 5, 10, 15},
    {"iPad3,", 4, 12, 16},
};

// Answers for family members that no table lists; "iPhone6,1", for instance, ends up as 10001.
const int kLaterIPhoneGeneration = 10001;
const int kLaterIPadGeneration = 10002;
const int kLaterIPodGeneration = 10003;
// Must stay equal to the later value of the "iPad2," split entry, since GetDPI recognises the
// model by this number.
const int kIPadMiniGeneration = 15;

// Goes from the most specific rule to the least: listed names, split prefixes, then bare family
// names. An identifier of no known family gives 0.
int GenerationOfMachine(const char* machine)
{
    for (const GenerationEntry& entry : kGenerations)
        if (entry.prefix ? StartsWithPrefix(machine, entry.identifier) : std::strcmp(machine, entry.identifier) == 0)
            return entry.generation;
    // atoi stops at the first non-digit and gives 0 when no number follows the comma, which
    // selects the earlier model.
    for (const SplitGeneration& entry : kSplitGenerations)
        if (StartsWithPrefix(machine, entry.prefix))
            return std::atoi(machine + std::strlen(entry.prefix)) < entry.firstNumberOfLater ? entry.earlier : entry.later;
    // The family tests have to come last, because "iPhone" would also match every listed iPhone.
    if (StartsWithPrefix(machine, "iPhone"))
        return kLaterIPhoneGeneration;
    if (StartsWithPrefix(machine, "iPad"))
        return kLaterIPadGeneration;
    if (StartsWithPrefix(machine, "iPod"))
        return kLaterIPodGeneration;
    return 0;
}

// The machine identifier and what follows from it, filled together on first use.
struct DeviceModel
{
    bool filled = false;
    std::string machine;
    int generation = 0;
    bool isIPhone = false;
};

// Returns the shared record itself, so SetDeviceModelOverride can write through it. Clearing
// filled makes the next call read the platform again.
DeviceModel& Model()
{
    static DeviceModel model;
    if (!model.filled)
    {
        model.machine = PlatformGetMachineIdentifier();
        model.generation = GenerationOfMachine(model.machine.c_str());
        model.isIPhone = StartsWithPrefix(model.machine.c_str(), "iPhone");
        model.filled = true;
    }
    return model;
}

// A text read from the platform once; an empty cache means not read yet.
const char* CachedText(std::string& cache, std::string (*read)())
{
    // If read gives an empty text, nothing is cached in effect and the next call asks again.
    if (cache.empty())
        cache = read();
    return cache.c_str();
}

// Language codes in the order they are tried; "hr" and "sr" share a value, as do the old and new
// codes of Hebrew and Indonesian.
struct LanguageCode
{
    // Two letters and the terminator; lookups compare just the letters, which must be lower case
    // here.
    char code[3];
    SystemLanguage language;
};

const LanguageCode kLanguageCodes[] = {
    {"af", kSystemLanguageAfrikaans}, {"ar", kSystemLanguageArabic},      {"eu", kSystemLanguageBasque},
    {"be", kSystemLanguageBelarusian}, {"bg", kSystemLanguageBulgarian},  {"ca", kSystemLanguageCatalan},
    {"zh", kSystemLanguageChinese},   {"hr", kSystemLanguageSerboCroatian}, {"cs", kSystemLanguageCzech},
    {"da", kSystemLanguageDanish},    {"nl", kSystemLanguageDutch},       {"en", kSystemLanguageEnglish},
    {"et", kSystemLanguageEstonian},  {"fo", kSystemLanguageFaroese},     {"fi", kSystemLanguageFinnish},
    {"fr", kSystemLanguageFrench},    {"de", kSystemLanguageGerman},      {"el", kSystemLanguageGreek},
    {"he", kSystemLanguageHebrew},    {"iw", kSystemLanguageHebrew},      {"hu", kSystemLanguageHungarian},
    {"is", kSystemLanguageIcelandic}, {"id", kSystemLanguageIndonesian},  {"in", kSystemLanguageIndonesian},
    {"it", kSystemLanguageItalian},   {"ja", kSystemLanguageJapanese},    {"ko", kSystemLanguageKorean},
    {"lv", kSystemLanguageLatvian},   {"lt", kSystemLanguageLithuanian},  {"no", kSystemLanguageNorwegian},
    {"pl", kSystemLanguagePolish},    {"pt", kSystemLanguagePortuguese},  {"ro", kSystemLanguageRomanian},
    {"ru", kSystemLanguageRussian},   {"sr", kSystemLanguageSerboCroatian}, {"sk", kSystemLanguageSlovak},
    {"sl", kSystemLanguageSlovenian}, {"es", kSystemLanguageSpanish},     {"sv", kSystemLanguageSwedish},
    {"th", kSystemLanguageThai},      {"tr", kSystemLanguageTurkish},     {"uk", kSystemLanguageUkrainian},
    {"vi", kSystemLanguageVietnamese},
};

// Tests ASCII digits only, so it does not depend on the locale and accepts negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

// Application folders -------------------------------------------------------------------------

void GetBundlePath(std::string& path)
{
    static std::string bundle;
    if (bundle.empty())
        bundle = PlatformGetBundlePath();
    path = bundle;
}

// Unlike the bundle path, these three are asked of the platform on each call.
void GetUserDocumentsPath(std::string& path) { path = PlatformGetUserDocumentsPath(); }
void GetUserLibraryPath(std::string& path) { path = PlatformGetUserLibraryPath(); }
void GetUserCachesPath(std::string& path) { path = PlatformGetUserCachesPath(); }

int SetNoBackupFlag(const char* path) { return PlatformSetFileAttributeByte(path, kNoBackupAttributeName, 1); }
int ResetNoBackupFlag(const char* path) { return PlatformRemoveFileAttribute(path, kNoBackupAttributeName); }

// Device -----------------------------------------------------------------------------------------

const char* SystemInfoGetDeviceModel() { return Model().machine.c_str(); }
int GetDeviceGeneration() { return Model().generation; }
bool IsIPhoneModel() { return Model().isIPhone; }
bool SystemInfoGetSupportsVibration() { return IsIPhoneModel(); }

float GetDPI()
{
    // The base density is multiplied by the screen scale: at scale 2 an iPhone gives 320, an iPad
    // 260 and an iPad of generation 15 gives 334.
    float dpi = 160.0f;
    if (StartsWithPrefix(SystemInfoGetDeviceModel(), "iPad"))
        dpi = GetDeviceGeneration() == kIPadMiniGeneration ? 167.0f : 130.0f;
    return dpi * PlatformGetMainScreenScale();
}

void SetDeviceModelOverride(const char* machineIdentifier)
{
    // Model() leaves filled set, so the values written below hold until a null override clears the
    // flag.
    DeviceModel& model = Model();
    if (machineIdentifier == nullptr)
    {
        model.filled = false;
        return;
    }
    model.machine = machineIdentifier;
    model.generation = GenerationOfMachine(machineIdentifier);
    model.isIPhone = StartsWithPrefix(machineIdentifier, "iPhone");
}

const char* SystemInfoGetDeviceName()
{
    static std::string name;
    return CachedText(name, PlatformGetDeviceName);
}

const char* iPhoneSettingsGetSystemName()
{
    static std::string name;
    return CachedText(name, PlatformGetSystemName);
}

const char* iPhoneSettingsGetSystemVersion()
{
    static std::string version;
    return CachedText(version, PlatformGetSystemVersion);
}

void SystemInfoGetOperatingSystem(std::string& text)
{
    text = Format("%s %s", iPhoneSettingsGetSystemName(), iPhoneSettingsGetSystemVersion());
}

// Returns -1, 0 or 1. "9.3" sorts before "10.0" because its first number has fewer digits, "5.01"
// equals "5.1", and "4.3" sorts before "4.3.1" because it ends first.
int CompareVersionTexts(const char* a, const char* b)
{
    while (*a != '\0' && *b != '\0')
    {
        if (IsDigit(*a) && IsDigit(*b))
        {
            // Compare the two runs of digits as numbers of any length: without leading zeros,
            // the longer run is the larger number; equal lengths compare digit by digit.
            while (*a == '0' && IsDigit(a[1]))
                ++a;
            // The last zero of a run is kept, so "0" and "00" both become a one-digit run and
            // compare equal.
            while (*b == '0' && IsDigit(b[1]))
                ++b;
            const char* endA = a;
            const char* endB = b;
            while (IsDigit(*endA))
                ++endA;
            while (IsDigit(*endB))
                ++endB;
            if (endA - a != endB - b)
                return endA - a < endB - b ? -1 : 1;
            for (; a != endA; ++a, ++b)
                if (*a != *b)
                    return *a < *b ? -1 : 1;
            // Both pointers now stand just past equal numbers, possibly at the terminator, so the
            // loop condition must be tested again before reading on.
            continue;
        }
        // The unsigned casts sort bytes above 127 after ASCII whether or not char is signed.
        if (*a != *b)
            return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
        ++a;
        ++b;
    }
    // At least one text has ended here; the characters are equal only if both have.
    if (*a == *b)
        return 0;
    return *a == '\0' ? -1 : 1;
}

// The range includes low and excludes high: from "5.0" to "6.0", version "5.1.1" is inside and
// "6.0" is outside.
bool SystemVersionInRange(const char* low, const char* high)
{
    const char* version = iPhoneSettingsGetSystemVersion();
    return CompareVersionTexts(version, low) >= 0 && CompareVersionTexts(version, high) < 0;
}

void SystemInfoGetProcessorType(std::string& text)
{
    if (!PlatformGetProcessorType(text))
        text = "UNKNOWN";
}

int GetProcessorCount() { return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)); }

// Counts the processors the calling thread may run on, which can be fewer than those online. If
// the mask cannot be read it falls back to the online count, and the result is at least 1, so it
// can serve as a divisor or thread count.
int GetUsableProcessorCount()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof(mask), &mask) == 0)
    {
        int count = CPU_COUNT(&mask);
        if (count > 0)
            return count;
    }
    int online = GetProcessorCount();
    return online > 0 ? online : 1;
}

int GetPhysicalMemoryMB()
{
    // Zero means not known yet, so a failed reading is tried again. Relaxed order suffices because
    // no other data is published with the number.
    static std::atomic<int> cached{0};
    int megabytes = cached.load(std::memory_order_relaxed);
    if (megabytes != 0)
        return megabytes;
    // 64-bit throughout: machines with 4 GiB or more must not wrap.
    uint64_t bytes = PlatformGetPhysicalMemoryBytes();
    if (bytes == 0)
        bytes = PlatformReadMemInfoTotalBytes();
    // Whole mebibytes, rounded down: 4294967296 bytes give 4096.
    megabytes = static_cast<int>(bytes / (1024u * 1024u));
    cached.store(megabytes, std::memory_order_relaxed);
    return megabytes;
}

void GetDeviceIdentifierFilePath(std::string& path)
{
    // An empty library path stays empty; otherwise the result would be a file in the root folder.
    GetUserLibraryPath(path);
    if (!path.empty())
        path += "/DeviceIdentifier";
}

namespace
{
// Holds the one string that the getter fills and the reset clears. Pointers returned by the getter
// refer to it, so they should not be kept across a reset.
std::string& CachedDeviceUniqueIdentifier()
{
    static std::string identifier;
    return identifier;
}
} // namespace

const char* SystemInfoGetDeviceUniqueIdentifier()
{
    std::string& identifier = CachedDeviceUniqueIdentifier();
    if (identifier.empty())
    {
        // Without a library folder the identifier is a random UUID held in memory alone, so it
        // differs after a restart or a cache reset. If that fails too, the text is empty and the
        // next call tries again.
        std::string path;
        GetDeviceIdentifierFilePath(path);
        if (!path.empty())
            identifier = PlatformLoadOrCreateIdentifierFile(path);
        else if (!PlatformMakeRandomUuid(identifier))
            identifier.clear();
    }
    return identifier.c_str();
}

// Drops only the copy in memory; an identifier file on disk is left alone.
void ResetDeviceUniqueIdentifierCache() { CachedDeviceUniqueIdentifier().clear(); }

// The platform flag has the opposite sense, so both the getter and the setter negate it.
bool iPhoneSettingsGetScreenCanDarken() { return !PlatformIsIdleTimerDisabled(); }
void iPhoneSettingsSetScreenCanDarken(bool canDarken) { PlatformSetIdleTimerDisabled(!canDarken); }
void HandheldVibrate() { PlatformVibrate(); }

// System -----------------------------------------------------------------------------------------

SystemLanguage SystemLanguageFromName(const char* name)
{
    // The tests run left to right, so name[1] is read only when name[0] is not the terminator.
    if (name == nullptr || name[0] == '\0' || name[1] == '\0')
        return kSystemLanguageUnknown;
    // Only the first two letters count, in either case: "en-US" and "EN" both give English.
    const char first = ToLowerAscii(name[0]);
    const char second = ToLowerAscii(name[1]);
    for (const LanguageCode& entry : kLanguageCodes)
        if (entry.code[0] == first && entry.code[1] == second)
            return entry.language;
    return kSystemLanguageUnknown;
}

SystemLanguage GetSystemLanguage()
{
    // Resolved once per process; a later change of the preferred language is not seen.
    static const SystemLanguage language = SystemLanguageFromName(PlatformGetPreferredLanguage().c_str());
    return language;
}

NetworkReachability ApplicationGetInternetReachability()
{
    // The number is cast unchanged, so the platform function and the enum must use the same
    // numbering.
    return static_cast<NetworkReachability>(PlatformGetInternetReachability());
}

double GetTimeSinceStartup()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The first call's reading is the start, so that call answers exactly 0.
    static const timespec start = now;
    // Subtracting before converting to double keeps precision on large clock values. The
    // nanosecond part may be negative: from 10.9 s to 12.1 s it is 2 - 0.8 = 1.2.
    return double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) * 1e-9;
}
