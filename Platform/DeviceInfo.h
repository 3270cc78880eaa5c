#pragma once

// Facts of the device and the system that the engine and the script natives ask for. Most are
// read once and cached for the life of the process; the caches are filled on the main thread
// (GetTimeSinceStartup, GetProcessorCount and GetPhysicalMemoryMB may be called from any thread).

#include <string>

// Application folders -------------------------------------------------------------------------

// The application's own folder, the one holding "Data"; cached.
void GetBundlePath(std::string& path);
// The per-application documents, library and caches folders; read each time, not cached.
void GetUserDocumentsPath(std::string& path);
void GetUserLibraryPath(std::string& path);
void GetUserCachesPath(std::string& path);

// Marks a file as not to be included in backups (a one-byte extended attribute) or clears the
// mark. The results are the system calls' (0 on success, -1 with errno, ENOTSUP where the file
// system keeps no such attributes).
int SetNoBackupFlag(const char* path);
int ResetNoBackupFlag(const char* path);

// The extended attribute the backup mark is kept in.
extern const char* const kNoBackupAttributeName;

// Device -----------------------------------------------------------------------------------------

// The machine identifier (for example "iPhone5,1"); cached.
const char* SystemInfoGetDeviceModel();
// The generation number of the machine identifier (0 for an unknown family); cached.
int GetDeviceGeneration();
// True when the machine identifier begins with "iPhone"; cached.
bool IsIPhoneModel();
bool SystemInfoGetSupportsVibration();
// Dots per inch of the main screen: 160, or 130 (167 for generation 15) on iPads, times the
// screen's scale.
float GetDPI();

// Replaces the machine identifier and everything derived from it (generation, family); null goes
// back to the platform's answer. For tests and for tools that emulate a device.
void SetDeviceModelOverride(const char* machineIdentifier);

// The device's, the system's name and the system's version; each cached.
const char* SystemInfoGetDeviceName();
const char* iPhoneSettingsGetSystemName();
const char* iPhoneSettingsGetSystemVersion();
// "<system name> <system version>".
void SystemInfoGetOperatingSystem(std::string& text);
// True when low <= system version < high, comparing the texts with runs of digits as numbers.
bool SystemVersionInRange(const char* low, const char* high);
// -1, 0 or 1 as a is before, equal to or after b, runs of digits compared as numbers
// ("1.10" after "1.9", "6.1" before "6.1.0").
int CompareVersionTexts(const char* a, const char* b);
// The processor architecture name, or "UNKNOWN".
void SystemInfoGetProcessorType(std::string& text);

int GetProcessorCount();
// The processors this process may run on (its affinity mask), at least 1: what a pool of worker
// threads should be sized by. Falls back to the online count when the mask cannot be read.
int GetUsableProcessorCount();
// Installed memory in megabytes (rounded down); cached once known (0 is asked again next time).
int GetPhysicalMemoryMB();

// A random identifier made once per installation and kept in the library folder; never derived
// from hardware. Cached.
const char* SystemInfoGetDeviceUniqueIdentifier();
// Forgets the cached identifier: the next call reads (or makes) the file in the library folder
// again. For tests that point the library folder somewhere else.
void ResetDeviceUniqueIdentifierCache();
// The file the identifier is kept in.
void GetDeviceIdentifierFilePath(std::string& path);

// Screen dimming: true unless the idle timer is disabled.
bool iPhoneSettingsGetScreenCanDarken();
void iPhoneSettingsSetScreenCanDarken(bool canDarken);
void HandheldVibrate();

// System -----------------------------------------------------------------------------------------

enum SystemLanguage
{
    kSystemLanguageAfrikaans = 0,
    kSystemLanguageArabic = 1,
    kSystemLanguageBasque = 2,
    kSystemLanguageBelarusian = 3,
    kSystemLanguageBulgarian = 4,
    kSystemLanguageCatalan = 5,
    kSystemLanguageChinese = 6,
    kSystemLanguageCzech = 7,
    kSystemLanguageDanish = 8,
    kSystemLanguageDutch = 9,
    kSystemLanguageEnglish = 10,
    kSystemLanguageEstonian = 11,
    kSystemLanguageFaroese = 12,
    kSystemLanguageFinnish = 13,
    kSystemLanguageFrench = 14,
    kSystemLanguageGerman = 15,
    kSystemLanguageGreek = 16,
    kSystemLanguageHebrew = 17,
    kSystemLanguageHungarian = 18,
    kSystemLanguageIcelandic = 19,
    kSystemLanguageIndonesian = 20,
    kSystemLanguageItalian = 21,
    kSystemLanguageJapanese = 22,
    kSystemLanguageKorean = 23,
    kSystemLanguageLatvian = 24,
    kSystemLanguageLithuanian = 25,
    kSystemLanguageNorwegian = 26,
    kSystemLanguagePolish = 27,
    kSystemLanguagePortuguese = 28,
    kSystemLanguageRomanian = 29,
    kSystemLanguageRussian = 30,
    kSystemLanguageSerboCroatian = 31,
    kSystemLanguageSlovak = 32,
    kSystemLanguageSlovenian = 33,
    kSystemLanguageSpanish = 34,
    kSystemLanguageSwedish = 35,
    kSystemLanguageThai = 36,
    kSystemLanguageTurkish = 37,
    kSystemLanguageUkrainian = 38,
    kSystemLanguageVietnamese = 39,
    kSystemLanguageUnknown = 40,
};

// The language of a preferred-language name ("pt-BR", "zh-Hans", "de_DE.UTF-8") by its first two
// letters, ignoring case; kSystemLanguageUnknown when none matches.
SystemLanguage SystemLanguageFromName(const char* name);
// The user's language from the locale settings; cached.
SystemLanguage GetSystemLanguage();
inline SystemLanguage ApplicationGetSystemLanguage() { return GetSystemLanguage(); }

enum NetworkReachability
{
    kNetworkNotReachable = 0,
    kNetworkReachableViaCarrierDataNetwork = 1,
    kNetworkReachableViaLocalAreaNetwork = 2,
};

// Read from the routing table each time; no traffic is sent.
NetworkReachability ApplicationGetInternetReachability();

// Seconds since the first call, on a monotonic clock; the clock of every engine timer.
double GetTimeSinceStartup();
