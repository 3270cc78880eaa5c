/*
 * Checks the device facts the engine reports: model and density, language, network reachability,
 * memory, versions, processors, identifiers, folders and power settings. Parsers are fed fixed
 * texts with known answers, while live values are compared with what the kernel or the C library
 * says directly. Much of the state behind these calls belongs to the whole process, such as the
 * model override, screen scale, cached identifier and idle timer, so tests that change it put it
 * back or measure a difference.
 */
#include "Common/ScopedEnv.h"
#include "Platform/DeviceInfo.h"
#include "Platform/PlatformDevice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sched.h>
#include <thread>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
// Owns a uniquely named directory for one test and removes it with its contents at the end of the
// scope. Path() is empty if the directory could not be made.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "DeviceInfoTests.XXXXXX").string();
        m_Path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TemporaryFolder()
    {
        // The error_code overload reports a failed removal here instead of throwing a
        // filesystem_error out of the destructor.
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// Returns the first line without its newline, so a stored identifier compares equal whether or not
// the file ends in one. A missing file reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

void ExpectVersion4Uuid(const std::string& text)
{
    // Comes first because the checks below index into the text; on failure the helper returns
    // before they run.
    ASSERT_TRUE(PlatformIsUuidText(text)) << text;
    // In the 8-4-4-4-12 layout, index 14 is the first digit of the third group, which holds the
    // version. Index 19 starts the fourth group, whose top two bits are the variant 10, leaving 8,
    // 9, a or b.
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    EXPECT_EQ(text.find_first_of("ABCDEF"), std::string::npos) << "not lower case: " << text;
}

// Every test that emulates a device goes back to the platform's model and the scale of 1.
class DeviceModelTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SetDeviceModelOverride(nullptr);
        PlatformSetMainScreenScale(1.0f);
    }
};
} // namespace

TEST_F(DeviceModelTest, GenerationFamilyAndDensityFollowTheMachineIdentifier)
{
    struct Case
    {
        const char* machine;
        int generation;
        bool iPhone;
        float dpiAtScale2;
    };
    // Unlisted models fall back to a number for their family: 10001 for iPhone, 10002 for iPad,
    // 10003 for iPod. Matching is by exact, case-sensitive name, so "iPhone1,3" gets the family
    // number although "iPhone1,2" is listed, and "iphone5,1" belongs to no family and gives 0.
    const Case cases[] = {
        {"iPhone1,1", 1, true, 320},   {"iPhone1,2", 2, true, 320},  {"iPhone2,1", 3, true, 320},
        {"iPhone3,1", 8, true, 320},   {"iPhone3,3", 8, true, 320},  {"iPhone4,1", 11, true, 320},
        {"iPhone5,2", 13, true, 320},  {"iPod1,1", 4, false, 320},   {"iPod2,1", 5, false, 320},
        {"iPod3,1", 6, false, 320},    {"iPod4,1", 9, false, 320},   {"iPod5,1", 14, false, 320},
        {"iPad1,1", 7, false, 260},    {"iPad2,1", 10, false, 260},  {"iPad2,4", 10, false, 260},
        {"iPad2,5", 15, false, 334},   {"iPad2,7", 15, false, 334},  {"iPad3,3", 12, false, 260},
        {"iPad3,4", 16, false, 260},   {"iPad3,6", 16, false, 260},
        // Not in the table: later models of each family, exact names that only share a family.
        {"iPhone9,1", 10001, true, 320}, {"iPhone1,3", 10001, true, 320}, {"iPad4,1", 10002, false, 260},
        {"iPad1,2", 10002, false, 260},  {"iPod7,1", 10003, false, 320},  {"iPod1,2", 10003, false, 320},
        // Other families: a simulator or desktop name.
        {"x86_64", 0, false, 320},     {"", 0, false, 320},          {"iphone5,1", 0, false, 320},
    };
    // Densities in the table are twice the base value: 160 becomes 320, 130 becomes 260 and 167
    // becomes 334.
    PlatformSetMainScreenScale(2.0f);
    for (const Case& c : cases)
    {
        SetDeviceModelOverride(c.machine);
        EXPECT_STREQ(SystemInfoGetDeviceModel(), c.machine);
        EXPECT_EQ(GetDeviceGeneration(), c.generation) << c.machine;
        EXPECT_EQ(IsIPhoneModel(), c.iPhone) << c.machine;
        // Vibration is expected for the iPhone family alone, including its unlisted models.
        EXPECT_EQ(SystemInfoGetSupportsVibration(), c.iPhone) << c.machine;
        EXPECT_FLOAT_EQ(GetDPI(), c.dpiAtScale2) << c.machine;
    }
}

TEST_F(DeviceModelTest, DensityIsScaledByTheMainScreen)
{
    // The number after the comma matters: "iPad2,5" has a base density of 167, while "iPad2,4" has
    // 130.
    SetDeviceModelOverride("iPad2,5");
    PlatformSetMainScreenScale(1.0f);
    EXPECT_FLOAT_EQ(GetDPI(), 167.0f);
    SetDeviceModelOverride("iPad2,4");
    EXPECT_FLOAT_EQ(GetDPI(), 130.0f);
    PlatformSetMainScreenScale(3.0f);
    // 130 times the scale of 3.
    EXPECT_FLOAT_EQ(GetDPI(), 390.0f);
}

TEST_F(DeviceModelTest, ModelComesFromTheEnvironmentOrTheDesktopDefault)
{
    {
        ScopedEnv model("VEZER_DEVICE_MODEL", nullptr);
        // With no override in place, the environment variable decides, and the built-in default
        // applies when that is unset.
        SetDeviceModelOverride(nullptr);
        EXPECT_STREQ(SystemInfoGetDeviceModel(), "iPhone5,1");
        EXPECT_EQ(GetDeviceGeneration(), 13);
        EXPECT_TRUE(IsIPhoneModel());
    }
    {
        ScopedEnv model("VEZER_DEVICE_MODEL", "iPad3,4");
        SetDeviceModelOverride(nullptr);
        EXPECT_STREQ(SystemInfoGetDeviceModel(), "iPad3,4");
        EXPECT_EQ(GetDeviceGeneration(), 16);
        EXPECT_FALSE(IsIPhoneModel());
    }
    {
        // An empty variable counts as unset, not as a device with an empty name.
        // SetDeviceModelOverride(""), by contrast, does give an empty model.
        ScopedEnv model("VEZER_DEVICE_MODEL", "");
        SetDeviceModelOverride(nullptr);
        EXPECT_STREQ(SystemInfoGetDeviceModel(), kDefaultMachineIdentifier);
    }
}

TEST(DeviceInfo, LanguageIsReadFromTheFirstTwoLettersOfItsName)
{
    struct Case
    {
        const char* name;
        SystemLanguage language;
    };
    // Letter case and everything after the first two letters are ignored. Croatian and Serbian
    // share one value, and the older codes "iw" and "in" are still understood. "no" is Norwegian
    // but "nb" is unknown. "C.UTF-8" has a dot as its second character, so it names no language.
    const Case cases[] = {
        {"pt-BR", kSystemLanguagePortuguese}, {"zh-Hans", kSystemLanguageChinese},
        {"pt_BR.UTF-8", kSystemLanguagePortuguese}, {"EN", kSystemLanguageEnglish},
        {"de_DE@euro", kSystemLanguageGerman}, {"af", kSystemLanguageAfrikaans},
        {"vi_VN", kSystemLanguageVietnamese}, {"hr_HR", kSystemLanguageSerboCroatian},
        {"sr", kSystemLanguageSerboCroatian}, {"iw", kSystemLanguageHebrew},
        {"in", kSystemLanguageIndonesian}, {"no_NO", kSystemLanguageNorwegian},
        {"nb_NO", kSystemLanguageUnknown}, {"xx", kSystemLanguageUnknown},
        {"C.UTF-8", kSystemLanguageUnknown}, {"C", kSystemLanguageUnknown},
        {"", kSystemLanguageUnknown}, {nullptr, kSystemLanguageUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemLanguageFromName(c.name), c.language) << (c.name != nullptr ? c.name : "(null)");
}

TEST(DeviceInfo, PreferredLanguageFollowsLocaleVariablePrecedence)
{
    // All three variables start out set, then are emptied or removed from the strongest down, so
    // each step reveals the next one in the order LC_ALL, LC_MESSAGES, LANG.
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    ScopedEnv messages("LC_MESSAGES", "de_DE.UTF-8");
    ScopedEnv lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(PlatformGetPreferredLanguage(), "fr_FR.UTF-8");
    setenv("LC_ALL", "", 1); // empty means unset
    EXPECT_EQ(PlatformGetPreferredLanguage(), "de_DE.UTF-8");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(PlatformGetPreferredLanguage(), "ja_JP.UTF-8");
    unsetenv("LANG");
    EXPECT_EQ(PlatformGetPreferredLanguage(), "");
    // The empty result can be passed straight on and maps to the unknown language.
    EXPECT_EQ(SystemLanguageFromName(PlatformGetPreferredLanguage().c_str()), kSystemLanguageUnknown);
}

TEST(DeviceInfo, ReachabilityNeedsAnUpDefaultRouteOffLoopback)
{
    const char* header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    struct Case
    {
        const char* routes;
        int reachability;
    };
    // Rows follow the kernel's IPv4 route table. A default route has destination and mask
    // 00000000. Flags are hexadecimal bits, 1 for up and 2 for gateway: 0003 is an up route
    // through a gateway, while 0002 has a gateway but is down. Wired and wireless interface names
    // both give 2.
    const Case cases[] = {
        {"eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
         "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         2},
        {"eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", 0}, // local subnet only
        {"eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", 0}, // default route down
        {"lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", 0},   // loopback only
        {"wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n", 2},
        {"", 0},
        {"garbage\n", 0},
    };
    for (const Case& c : cases)
    {
        // The header precedes every case, so the empty case is a table with no routes, and the
        // parser has to get past the column titles.
        const std::string table = std::string(header) + c.routes;
        EXPECT_EQ(PlatformReachabilityFromRouteTable(table.c_str()), c.reachability) << c.routes;
    }
    // A null or wholly empty table, without even a header, also means unreachable.
    EXPECT_EQ(PlatformReachabilityFromRouteTable(nullptr), 0);
    EXPECT_EQ(PlatformReachabilityFromRouteTable(""), 0);
}

TEST(DeviceInfo, MemoryTotalIsParsedInSixtyFourBits)
{
    // The table's kB are units of 1024 bytes.
    EXPECT_EQ(PlatformParseMemInfoTotalBytes("MemTotal:       32791704 kB\nMemFree:  100 kB\n"), 32791704ull * 1024);
    // 6 GiB: wraps to 2 GiB in 32-bit arithmetic.
    EXPECT_EQ(PlatformParseMemInfoTotalBytes("MemFree: 1 kB\nMemTotal: 6291456 kB\n"), 6442450944ull);
    // Zero stands for "not known": the line is absent here, has no digits in the next check, and
    // the text is null in the last.
    EXPECT_EQ(PlatformParseMemInfoTotalBytes("MemFree: 1 kB\n"), 0u);
    EXPECT_EQ(PlatformParseMemInfoTotalBytes("MemTotal: kB\n"), 0u);
    EXPECT_EQ(PlatformParseMemInfoTotalBytes(nullptr), 0u);

    const uint64_t bytes = PlatformGetPhysicalMemoryBytes();
    ASSERT_GT(bytes, 0u);
    // The megabyte figure is cut down, not rounded.
    EXPECT_EQ(GetPhysicalMemoryMB(), int(bytes / (1024 * 1024)));
    // The page-count answer and the kernel's memory table agree within a few megabytes.
    EXPECT_NEAR(double(PlatformReadMemInfoTotalBytes()) / (1024 * 1024), double(GetPhysicalMemoryMB()), 64.0);
}

TEST(DeviceInfo, VersionTextsCompareRunsOfDigitsAsNumbers)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    // "1.10" is above "1.9" because 10 is compared with 9 as a number, and leading zeros do not
    // count, so "01" equals "1". When one text is the start of the other, the shorter is lower:
    // "6.1" comes before "6.1.0". The twenty-digit pair exceeds a signed 64-bit integer and
    // differs only in its last digit, which a double could not tell apart.
    const Case cases[] = {
        {"1.10", "1.9", 1},   {"6.1", "6.1.0", -1},  {"6.1.0", "6.1.0", 0}, {"10", "9", 1},
        {"01", "1", 0},       {"4.3", "4.3.1", -1},  {"7.0", "6.99", 1},    {"abc", "abd", -1},
        {"", "", 0},          {"", "1", -1},         {"6.18.44-fc", "6.18.44-fc", 0},
        {"12345678901234567890", "12345678901234567891", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CompareVersionTexts(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, and equal texts must stay at 0.
        EXPECT_EQ(CompareVersionTexts(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(DeviceInfo, SystemFactsComeFromTheKernel)
{
    utsname u;
    ASSERT_EQ(uname(&u), 0);
    EXPECT_STREQ(iPhoneSettingsGetSystemName(), u.sysname);
    EXPECT_STREQ(iPhoneSettingsGetSystemVersion(), u.release);
    std::string os;
    SystemInfoGetOperatingSystem(os);
    EXPECT_EQ(os, std::string(u.sysname) + " " + u.release);
    std::string processor;
    SystemInfoGetProcessorType(processor);
    EXPECT_EQ(processor, u.machine);
    EXPECT_STRNE(SystemInfoGetDeviceName(), "");
    // Counts the processors that are online, whether or not this process may run on them.
    EXPECT_EQ(GetProcessorCount(), int(sysconf(_SC_NPROCESSORS_ONLN)));

    const std::string version = u.release;
    // The running release is itself the lower end here, which shows that the lower end is
    // included.
    EXPECT_TRUE(SystemVersionInRange(version.c_str(), "999"));
    EXPECT_FALSE(SystemVersionInRange(version.c_str(), version.c_str())); // the upper end is excluded
    // The release lies below this range, so the lower end is tested as well as the upper.
    EXPECT_FALSE(SystemVersionInRange("999", "1000"));
    // Appending ".1" makes a text just above the running release, since a longer text with the
    // same start compares higher.
    EXPECT_TRUE(SystemVersionInRange("0", (version + ".1").c_str()));
}

TEST(DeviceInfo, UsableProcessorsFollowTheAffinityMask)
{
    // On a thread of its own, so the test's affinity does not leak into other tests.
    std::thread([] {
        cpu_set_t all;
        // A pid of 0 means the calling thread, so the mask read here and the one set below belong
        // to this thread.
        ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
        EXPECT_EQ(GetUsableProcessorCount(), CPU_COUNT(&all));
        EXPECT_LE(GetUsableProcessorCount(), GetProcessorCount());

        // Picks a processor from the current mask instead of assuming number 0, which a container
        // or cpuset may exclude; asking for a mask with no permitted processor would fail.
        int first = 0;
        while (!CPU_ISSET(first, &all))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
        // The same call returned the full count a moment ago, so the answer has to follow the mask
        // as it is now and not be remembered.
        EXPECT_EQ(GetUsableProcessorCount(), 1);
    }).join();
}

TEST(DeviceInfo, IdentifierFileIsMadeOnceAndKept)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // Neither Library nor Nested exists yet; the loader has to create the missing parents too.
    const std::string path = folder.Path() + "/Library/Nested/DeviceIdentifier";

    const std::string first = PlatformLoadOrCreateIdentifierFile(path);
    ExpectVersion4Uuid(first);
    EXPECT_EQ(ReadFile(path), first);
    // The second call finds a valid file and returns its content instead of making a new
    // identifier.
    EXPECT_EQ(PlatformLoadOrCreateIdentifierFile(path), first);

    // Another installation gets its own identifier.
    const std::string other = PlatformLoadOrCreateIdentifierFile(folder.Path() + "/Other/DeviceIdentifier");
    ExpectVersion4Uuid(other);
    EXPECT_NE(other, first);

    // A damaged file is replaced by a new identifier.
    std::ofstream(path) << "not an identifier\n";
    // The text fails the UUID check, so it is neither returned nor kept; the file is rewritten
    // with the new value.
    const std::string replaced = PlatformLoadOrCreateIdentifierFile(path);
    ExpectVersion4Uuid(replaced);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(ReadFile(path), replaced);
    // No temporaries are left beside it.
    int entries = 0;
    // Counts regular files only. A leftover temporary from writing the identifier twice would
    // raise the count above one.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/Library/Nested"))
        entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST(DeviceInfo, UniqueIdentifierIsKeptInTheLibraryFolder)
{
    TemporaryFolder folder;
    // Points the library folder into the temporary directory, so the identifier file is not made
    // in the user's own data folder.
    ScopedEnv dataHome("XDG_DATA_HOME", folder.Path().c_str());
    // The identifier is cached for the process: start from the folder set here, and leave no
    // identifier of a removed folder behind.
    ResetDeviceUniqueIdentifierCache();
    std::string path;
    GetDeviceIdentifierFilePath(path);
    std::string library;
    GetUserLibraryPath(library);
    EXPECT_EQ(path, library + "/DeviceIdentifier");
    // Held as a string of its own, so the value outlives the cache resets below.
    const std::string identifier = SystemInfoGetDeviceUniqueIdentifier();
    ExpectVersion4Uuid(identifier);
    EXPECT_EQ(ReadFile(path), identifier);
    EXPECT_EQ(std::string(SystemInfoGetDeviceUniqueIdentifier()), identifier);

    // Read again after a reset, the kept file gives the same identifier.
    ResetDeviceUniqueIdentifierCache();
    EXPECT_EQ(std::string(SystemInfoGetDeviceUniqueIdentifier()), identifier);
    ResetDeviceUniqueIdentifierCache();
}

TEST(DeviceInfo, UserFoldersSitUnderTheApplicationDataFolder)
{
    TemporaryFolder folder;
    ScopedEnv dataHome("XDG_DATA_HOME", folder.Path().c_str());
    std::string documents, library, caches;
    GetUserDocumentsPath(documents);
    GetUserLibraryPath(library);
    GetUserCachesPath(caches);
    EXPECT_EQ(documents, folder.Path() + "/Vezer/Documents");
    EXPECT_EQ(library, folder.Path() + "/Vezer/Library");
    // Caches sits inside Library, not beside it.
    EXPECT_EQ(caches, folder.Path() + "/Vezer/Library/Caches");
}

TEST(DeviceInfo, BundleHoldsTheBuildsDataFolder)
{
    std::string bundle;
    GetBundlePath(bundle);
    ASSERT_FALSE(bundle.empty());
    // No override is set here, so this passes only where the bundle folder in effect holds a build
    // with its managed assemblies.
    EXPECT_TRUE(std::filesystem::exists(bundle + "/Data/Managed/mscorlib.dll")) << bundle;
}

TEST(DeviceInfo, NoBackupFlagIsOneByteAttributeThatCanBeCleared)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/cached.bin";
    std::ofstream(path) << "x";

    const int set = SetNoBackupFlag(path.c_str());
    // errno is looked at straight after the call, before anything else can change it. Some file
    // systems refuse user attributes altogether, which says nothing about the flag, so the test is
    // skipped there.
    if (set != 0 && errno == ENOTSUP)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    ASSERT_EQ(set, 0);
    unsigned char value[4] = {};
    // getxattr returns the size of the value. The buffer is larger than one byte so that a longer
    // value would show up as a different size.
    ASSERT_EQ(getxattr(path.c_str(), kNoBackupAttributeName, value, sizeof(value)), 1);
    EXPECT_EQ(value[0], 1);

    EXPECT_EQ(ResetNoBackupFlag(path.c_str()), 0);
    EXPECT_EQ(getxattr(path.c_str(), kNoBackupAttributeName, value, sizeof(value)), -1);
    // ENODATA means the file is there but the attribute is not, which tells a cleared flag from a
    // missing file.
    EXPECT_EQ(errno, ENODATA);
    // Clearing an absent mark is the call's failure, reported as such.
    EXPECT_EQ(ResetNoBackupFlag(path.c_str()), -1);

    EXPECT_EQ(SetNoBackupFlag((folder.Path() + "/missing").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(DeviceInfo, ScreenCanDarkenUnlessIdleTimerIsDisabled)
{
    // Relies on the idle timer being enabled at the start. The setting is shared by the process,
    // so the test ends by enabling it again.
    EXPECT_TRUE(iPhoneSettingsGetScreenCanDarken());
    iPhoneSettingsSetScreenCanDarken(false);
    EXPECT_TRUE(PlatformIsIdleTimerDisabled());
    EXPECT_FALSE(iPhoneSettingsGetScreenCanDarken());
    iPhoneSettingsSetScreenCanDarken(true);
    EXPECT_FALSE(PlatformIsIdleTimerDisabled());
    EXPECT_TRUE(iPhoneSettingsGetScreenCanDarken());
}

TEST(DeviceInfo, VibrateReachesThePlatform)
{
    // The counter is shared by the process and other code may have raised it, so only the
    // difference is checked.
    const int before = PlatformGetVibrationCount();
    HandheldVibrate();
    HandheldVibrate();
    EXPECT_EQ(PlatformGetVibrationCount(), before + 2);
}

TEST(DeviceInfoDeathTest, FirstTimeSinceStartupIsZero)
{
    // A fresh process, so that this is the clock's first reading.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Zero is compared exactly because the first reading sets the clock's origin. The child exits
    // with 7 only in that case, a code not easily confused with an ordinary failure.
    EXPECT_EXIT(std::exit(GetTimeSinceStartup() == 0.0 ? 7 : 1), testing::ExitedWithCode(7), "");
}

TEST(DeviceInfo, TimeSinceStartupIsMonotonic)
{
    const double first = GetTimeSinceStartup();
    // 2000 microseconds is the 0.002 s expected below as the least difference. The upper bound of
    // 1.0 also catches a wrong unit: in milliseconds the difference would be at least 2.
    usleep(2000);
    const double second = GetTimeSinceStartup();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second - first, 0.002);
    EXPECT_LT(second - first, 1.0);
}
