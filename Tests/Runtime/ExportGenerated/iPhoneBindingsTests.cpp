// The natives of the iPhone and iPhoneSettings script classes: identifiers from the shell, the
// generation, backup marks only inside the application's folders, and the older settings names.
#include "Runtime/ExportGenerated/iPhoneBindings.h"

#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Common/QuietApplicationShell.h"
#include "Common/ScopedEnv.h"
#include "Common/TemporaryFolder.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Answers with a fixed vendor identifier and tracking allowed. It gives no advertising identifier,
// and the identifier test expects null in that field even with this shell installed.
class IdentifierShell final : public QuietApplicationShell
{
public:
    const char* GetVendorIdentifier() override { return "vendor-1"; }
    bool IsAdvertisingTrackingEnabled() override { return true; }
};

using iPhoneBindings = ScriptingTest;

// Reads the attribute straight from the file system, so the check does not lean on the bindings
// under test. A missing attribute and a value longer than the one-byte buffer both make getxattr
// return -1, so a mark counts only when it is exactly one byte holding 1.
bool HasBackupMark(const std::string& path)
{
    unsigned char value = 0;
    return getxattr(path.c_str(), kNoBackupAttributeName, &value, 1) == 1 && value == 1;
}

// The log listener captures nothing, so it reaches the collected lines through this function
// static. The list outlives a test and has to be cleared before use.
std::vector<std::string>& Logged()
{
    static std::vector<std::string> logged;
    return logged;
}
} // namespace

TEST_F(iPhoneBindings, IdentifiersAndGenerationFromTheShellAndTheDevice)
{
    SetDeviceModelOverride("iPad2,5");
    ApplicationShell* previous = GetApplicationShell();
    // Without a shell both identifiers are null and tracking reads False, while the generation
    // still comes from the device model.
    SetApplicationShell(nullptr);
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:Identifiers()", nullptr), "15|15|null|null|False");
    IdentifierShell shell;
    SetApplicationShell(&shell);
    SetDeviceModelOverride("iPhone9,1");
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:Identifiers()", nullptr), "10001|10001|vendor-1|null|True");
    // The shell is a local of this test, so the previous one goes back before it is destroyed.
    SetApplicationShell(previous);
    SetDeviceModelOverride(nullptr);

    // Built from the native getters instead of literals, so the test holds on whatever machine
    // runs it and checks that the script sees the same values in this order.
    const std::string expected = std::string(SystemInfoGetDeviceUniqueIdentifier()) + "|" + SystemInfoGetDeviceName() + "|" + SystemInfoGetDeviceModel() +
                                 "|" + iPhoneSettingsGetSystemName() + "|" + iPhoneSettingsGetSystemVersion() + "|" +
                                 std::to_string(int(ApplicationGetInternetReachability()));
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:Settings()", nullptr), expected);
}

TEST_F(iPhoneBindings, OlderSettingsRequestOrientationsAndTheIdleTimer)
{
    // Another test may have left a screen manager installed; one made here is released at the end,
    // one found here gets its old values back.
    const bool ownScreen = GetScreenManagerPtr() == nullptr;
    if (ownScreen)
        InstallScreenManager(new ScreenManager);
    ScreenManager& screen = GetScreenManager();
    const int oldOrientation = screen.GetScreenOrientation(), oldRequest = screen.GetRequestedOrientation();
    // Setting vertical to false requests 3, yet the answer still reports the current orientation 1
    // as vertical. The second round mirrors this: 4 reads as not vertical although true was just
    // passed, and the request becomes 1.
    screen.SetScreenOrientation(1);
    bool vertical = false;
    void* args[] = {&vertical};
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:Orientation(bool)", args), "1 True");
    EXPECT_EQ(screen.GetRequestedOrientation(), 3);
    screen.SetScreenOrientation(4);
    vertical = true;
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:Orientation(bool)", args), "4 False");
    EXPECT_EQ(screen.GetRequestedOrientation(), 1);
    int orientation = 2;
    void* request[] = {&orientation};
    InvokeStatic("VezerTests.DeviceCalls:RequestOrientation(int)", request);
    EXPECT_EQ(screen.GetRequestedOrientation(), 2);
    EXPECT_EQ(screen.GetScreenOrientation(), 4) << "a request changes the orientation only when the shell applies it";
    screen.SetScreenOrientation(oldOrientation);
    screen.SetRequestedOrientation(oldRequest);
    if (ownScreen)
        ReleaseScreenManager();

    bool canDarken = false;
    // Both values are tried, so a constant answer would fail one of them.
    void* darken[] = {&canDarken};
    EXPECT_FALSE(InvokeForBool("VezerTests.DeviceCalls:ScreenCanDarken(bool)", darken));
    canDarken = true;
    EXPECT_TRUE(InvokeForBool("VezerTests.DeviceCalls:ScreenCanDarken(bool)", darken));
}

// A backup mark set and cleared inside the documents folder; paths that leave the application's
// folders (outright, by "..", or through a link) are refused with a log line and left unmarked.
TEST_F(iPhoneBindings, BackupMarksOnlyInsideTheApplicationFolders)
{
    TemporaryFolder home("iPhoneBindingsHome");
    TemporaryFolder elsewhere("iPhoneBindingsElsewhere");
    // Moves the documents folder under the temporary home, so the user's own files are not
    // touched; the assertion below confirms the move before anything is written.
    ScopedEnv data("XDG_DATA_HOME", home.Path().c_str());
    std::string documents;
    GetUserDocumentsPath(documents);
    ASSERT_EQ(documents.rfind(home.Path(), 0), 0u) << documents;
    std::filesystem::create_directories(documents);
    const std::string inside = documents + "/save.dat", outside = elsewhere.Path() + "/other.dat";
    std::ofstream(inside) << "x";
    std::ofstream(outside) << "y";
    // As text this path lies inside the documents folder, but its target does not.
    std::filesystem::create_symlink(outside, documents + "/link.dat");
    // The native function marks a file outside the folders too, which makes it a probe for
    // attribute support; the folder check belongs to the script binding.
    if (SetNoBackupFlag(outside.c_str()) != 0 && errno == ENOTSUP)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    // The probe's own mark has to go, or the later check that the outside file is unmarked would
    // fail.
    ResetNoBackupFlag(outside.c_str());

    auto call = [](const char* method, const std::string& path) {
        void* args[] = {NewManagedString(path.c_str())};
        InvokeStatic(method, args);
    };
    Logged().clear();
    AddLogListener([](int, const char* format, va_list args) {
        char text[1400];
        vsnprintf(text, sizeof(text), format, args);
        Logged().push_back(text);
    });
    call("VezerTests.DeviceCalls:SetNoBackupFlag(string)", inside);
    EXPECT_TRUE(HasBackupMark(inside));
    // Each refused path is aimed at the same outside file, so one look at its attribute covers the
    // three attempts.
    for (const std::string& refused : {outside, documents + "/../../" + std::filesystem::path(elsewhere.Path()).filename().string() + "/other.dat",
                                       documents + "/link.dat"})
        call("VezerTests.DeviceCalls:SetNoBackupFlag(string)", refused);
    EXPECT_FALSE(HasBackupMark(outside));
    call("VezerTests.DeviceCalls:ResetNoBackupFlag(string)", outside);
    call("VezerTests.DeviceCalls:ResetNoBackupFlag(string)", inside);
    ClearLogListeners();
    EXPECT_FALSE(HasBackupMark(inside));
    // Three refused sets and one refused reset; the two calls on the inside file log nothing.
    ASSERT_EQ(Logged().size(), 4u);
    EXPECT_EQ(Logged()[0].rfind("iPhone.SetNoBackupFlag: \"" + outside + "\" is outside the application's folders; nothing changed", 0), 0u) << Logged()[0];
    EXPECT_EQ(Logged()[3].rfind("iPhone.ResetNoBackupFlag: \"" + outside + "\"", 0), 0u) << Logged()[3];
}
