// Preferences and system information from scripts: typed reads, '@' keys and a restart of the
// store; the capability record's defaults, then a filled record.
#include "Runtime/ExportGenerated/PlayerPrefsBindings.h"

#include <gtest/gtest.h>

#include "Common/ScopedPreferencesFolder.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Mono/MonoTestSupport.h"

TEST_F(ScriptingTest, PreferencesKeepTheirKindsAndAtSignKeysAcrossARestart)
{
    // The folder has to exist before the first write and outlive the last read, since the store is
    // dropped and loaded again twice in between.
    ScopedPreferencesFolder folder("script-prefs");
    InvokeStatic("VezerTests.PreferenceCalls:Write()", nullptr);
    // The escaped bytes are é in UTF-8, which puts text beyond ASCII through the round trip. One
    // string serves both reads, so the restart may not change any value or kind.
    const std::string expected = "7,7,8|1.5,2.5|Ada \xC3\xA9,Ada \xC3\xA9,dflt,[],True|True,True,False|0,-4";
    EXPECT_EQ(InvokeForString("VezerTests.PreferenceCalls:Read()", nullptr), expected);
    // The store as the next process reads it from its file.
    UserDefaults::ResetStandard();
    EXPECT_EQ(InvokeForString("VezerTests.PreferenceCalls:Read()", nullptr), expected);
    EXPECT_EQ(InvokeForString("VezerTests.PreferenceCalls:DeleteKeyThenAll()", nullptr), "False,True|False,False,False");
    UserDefaults::ResetStandard();
    // The store is empty now, so numbers such as 7, 8 and 2.5 can only be what the reading side
    // supplies. The leading fields, which held the stored 7 and 1.5 before, drop to 0.
    EXPECT_EQ(InvokeForString("VezerTests.PreferenceCalls:Read()", nullptr), "0,7,8|0,2.5|,,dflt,[dflt],True|False,False,False|0,-4")
        << "DeleteAll reached the file through Save";
}

TEST_F(ScriptingTest, SystemInfoReadsTheCapabilityRecordsDefaultsUntilADeviceFillsIt)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The record is shared by the process. The checks up to the restore are all non-fatal, so the
    // saved copy is put back even when one fails; an ASSERT added in between could skip that.
    const GraphicsCaps saved = caps;
    caps.Reset();
    EXPECT_EQ(InvokeForString("VezerTests.PreferenceCalls:Graphics()", nullptr),
              "16||||0|0|5|-1|256|None|0|False,False,False,False,False,False,False,False|False,False,False,False");

    caps.rendererString = "Renderer";
    caps.vendorString = "Vendor";
    caps.fixedVersionString = "OpenGL ES 2.0";
    caps.rendererID = 12;
    caps.vendorID = 34;
    caps.shaderCaps = 30;
    // The fraction is dropped on the way to the script: 256.75 reads as 256.
    caps.videoMemoryMB = 256.75f;
    caps.maxTextureSize = 4096;
    caps.npotSupport = kNPOTFull;
    caps.npotRenderTextureSupport = kNPOTRestricted;
    caps.maxMRTs = 4;
    caps.hasRenderToTexture = true;
    caps.hasShadowCompare = true;
    caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    caps.has3DTextures = true;
    caps.hasStencil = true;
    caps.hasVertexPrograms = true;
    // Without build settings there are no shadows.
    EXPECT_EQ(InvokeForString("VezerTests.PreferenceCalls:Graphics()", nullptr),
              "256|Renderer|Vendor|OpenGL ES 2.0|12|34|30|-1|4096|Full|4|True,False,True,True,False,False,True,True|True,True,False,False");
    caps = saved;

    std::string os;
    // These answers depend on the machine, so the native functions supply the expected values.
    SystemInfoGetOperatingSystem(os);
    const std::string device = InvokeForString("VezerTests.PreferenceCalls:Device()", nullptr);
    // Taking one character more than the name includes the separator, so a longer name that merely
    // starts the same way does not pass.
    EXPECT_EQ(device.substr(0, os.size() + 1), os + "|");
    EXPECT_NE(device.find(std::string("|") + SystemInfoGetDeviceUniqueIdentifier() + "|" + SystemInfoGetDeviceName() + "|" + SystemInfoGetDeviceModel() +
                          "|True,True,"),
              std::string::npos)
        << device;
    const std::string vibration = SystemInfoGetSupportsVibration() ? "True" : "False";
    // The 9 is the length of "|Handheld". With "True" the last 13 characters are compared and with
    // "False" the last 14, so the vibration answer is checked just before the device type. A text
    // shorter than that would wrap the unsigned position, and substr would throw.
    EXPECT_EQ(device.substr(device.size() - vibration.size() - 9), vibration + "|Handheld") << device;
    EXPECT_EQ(device.substr(device.rfind('|')), "|Handheld");
}
