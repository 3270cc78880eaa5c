#pragma once

#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMacros.h"

class Texture2D;

// The aspect ratios a desktop player may offer. Memory keeps "Others" first; the stored order is
// "4:3", "5:4", "16:10", "16:9", "Others".
struct AspectRatios
{
    bool m_Others = true;
    bool m_4_3 = true;
    bool m_5_4 = true;
    bool m_16_10 = true;
    bool m_16_9 = true;
};

enum ActiveColorSpace
{
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// The application's build-time choices that the running player consults (manager slot 0): screen
// orientations, the graphics API wanted, rendering resolution, buffer formats, the loading
// indicator, accelerometer rate, rendering path and colour space, audio-session choices, GPU
// skinning, the default cursor, the hardware-statistics switch and the bundle identifier. A record
// of the stored fields, each with the default of a new object; many serve other platforms and are
// only kept so that the stored record is read and written in full. Main thread only.
class PlayerSettings : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassPlayerSettings;

    PlayerSettings(MemoryLabel label, ObjectCreationMode mode);
    ~PlayerSettings() override;
    int GetClassID() const override { return kClassID; }

    // Clamps the rendering path to 0..2 and the colour space to 0..1, without a message.
    void CheckConsistency() override;
    // The colour-space decision: while the process-wide active colour space is unset (-1) it
    // becomes GetPlayerColorSpaceIfSupported.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // The stored record (PlayerSettingsTransfer.h), in all four transfer kinds.
    DECLARE_OBJECT_SERIALIZE()

    // Orientation 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; any other
    // logs "orientation out of range" and reads false.
    bool GetAutorotationAllowed(int orientation) const;

    // The screen manager's orientation for defaultScreenOrientation: 0 -> 1 (portrait), 1 -> 2
    // (portrait upside down), 2 -> 4 (landscape right), 3 -> 3 (landscape left), 4 -> 5 (automatic
    // rotation), anything else 0.
    int GetScreenManagerOrientation() const { return ScreenManagerOrientationFor(m_DefaultScreenOrientation); }
    static int ScreenManagerOrientationFor(int defaultScreenOrientation);
    // The allowed orientations as the screen manager's mask: 1 portrait, 2 portrait upside down,
    // 4 landscape left, 8 landscape right.
    int GetAllowedOrientationMask() const;

    // The stored old target-resolution values as this player reads them: 2 becomes 0 and 1 becomes 6;
    // run by every transfer right after targetResolution.
    static int ConvertOldTargetResolution(int value);

    bool GetUse32BitDisplayBuffer() const { return m_Use32BitDisplayBuffer; }
    void SetUse32BitDisplayBuffer(bool use) { m_Use32BitDisplayBuffer = use; }
    int GetIOSShowActivityIndicatorOnLoading() const { return m_IosShowActivityIndicatorOnLoading; }
    void SetIOSShowActivityIndicatorOnLoading(int style) { m_IosShowActivityIndicatorOnLoading = style; }
    bool GetRunInBackground() const { return m_RunInBackground; }
    void SetRunInBackground(bool run) { m_RunInBackground = run; }
    const std::string& GetAbsoluteURL() const { return m_AbsoluteURL; }
    const std::string& GetSrcValue() const { return m_SrcValue; }

    // The defaults of a new object for the fields the application shell reads; the shell reads
    // these while no settings are loaded.
    static constexpr int kDefaultScreenOrientation = 0;
    static constexpr int kDefaultTargetGlesGraphics = 1;
    static constexpr int kDefaultTargetResolution = 0;
    static constexpr int kDefaultAccelerometerFrequency = 60;
    static constexpr int kDefaultIosShowActivityIndicatorOnLoading = -1;
    static constexpr bool kDefaultAllowedAutorotate = true;  // each of the four orientations
    static constexpr bool kDefaultUseOSAutorotation = true;
    static constexpr bool kDefaultUse32BitDisplayBuffer = true;
    static constexpr bool kDefaultUse24BitDepthBuffer = false;

    // The stored record, in stored order (the numbers are the field positions of the record).
    bool m_AndroidProfiler = false;                       // 1
    int m_DefaultScreenOrientation = kDefaultScreenOrientation;  // 2: 0..4, see GetScreenManagerOrientation
    int m_TargetDevice = 2;                               // 3
    int m_TargetGlesGraphics = kDefaultTargetGlesGraphics;  // 4: 0 OpenGL ES 1.1, 1 OpenGL ES 2.0
    // 5: 3 and 4 scale the native size by device class; 5, 6, 7 fix 320 x 480, 640 x 960 and
    // 768 x 1024; other values use the native size.
    int m_TargetResolution = kDefaultTargetResolution;
    int m_AccelerometerFrequency = kDefaultAccelerometerFrequency;  // 6: updates per second
    std::string m_CompanyName;                            // 7
    std::string m_ProductName;                            // 8
    PPtr<Texture2D> m_DefaultCursor;                      // 9
    Vector2f m_CursorHotspot = Vector2f(0.0f, 0.0f);      // 10: pixels
    int m_DefaultScreenWidth = 1024;                      // 11
    int m_DefaultScreenHeight = 768;                      // 12
    int m_DefaultScreenWidthWeb = 960;                    // 13 (stored earlier as "defaultWebScreenWidth")
    int m_DefaultScreenHeightWeb = 600;                   // 14 (stored earlier as "defaultWebScreenHeight")
    int m_RenderingPath = 1;                              // 15: 0..2, for cameras that defer to it
    int m_ActiveColorSpace = kGammaColorSpace;            // 16: the desired colour space
    bool m_MTRendering = true;                            // 17
    bool m_UseDX11 = false;                               // 18
    int m_IosShowActivityIndicatorOnLoading = kDefaultIosShowActivityIndicatorOnLoading;  // 19: negative shows none
    int m_AndroidShowActivityIndicatorOnLoading = -1;     // 20
    int m_DisplayResolutionDialog = 1;                    // 21
    bool m_AllowedAutorotateToPortrait = kDefaultAllowedAutorotate;            // 22
    bool m_AllowedAutorotateToPortraitUpsideDown = kDefaultAllowedAutorotate;  // 23
    bool m_AllowedAutorotateToLandscapeRight = kDefaultAllowedAutorotate;      // 24
    bool m_AllowedAutorotateToLandscapeLeft = kDefaultAllowedAutorotate;       // 25
    bool m_UseOSAutorotation = kDefaultUseOSAutorotation;                      // 26
    bool m_Use32BitDisplayBuffer = kDefaultUse32BitDisplayBuffer;              // 27: else 16-bit colour
    bool m_Use24BitDepthBuffer = kDefaultUse24BitDepthBuffer;                  // 28
    bool m_DefaultIsFullScreen = true;                    // 29
    bool m_DefaultIsNativeResolution = true;              // 30
    bool m_RunInBackground = false;                       // 31
    bool m_CaptureSingleScreen = false;                   // 32
    bool m_OverrideIPodMusic = false;                     // 33 "Override IPod Music"
    bool m_PrepareIOSForRecording = false;                // 34 "Prepare IOS For Recording"
    bool m_EnableHWStatistics = true;                     // 35
    bool m_UsePlayerLog = true;                           // 36
    bool m_StripPhysics = false;                          // 37
    bool m_ForceSingleInstance = false;                   // 38
    bool m_ResizableWindow = false;                       // 39
    bool m_Reserved = false;                              // 40: stored and written back, no meaning
    bool m_GpuSkinning = true;                            // 41
    bool m_XboxEnableAvatar = false;                      // 42
    bool m_XboxEnableKinect = false;                      // 43
    bool m_XboxEnableKinectAutoTracking = false;          // 44
    bool m_XboxEnableFitness = false;                     // 45
    int m_MacFullscreenMode = 2;                          // 46
    uint32_t m_XboxSpeechDB = 0;                          // 47
    bool m_XboxEnableHeadOrientation = false;             // 48
    int m_WiiHio2Usage = -1;                              // 49
    int m_WiiLoadingScreenRectPlacement = 0;              // 50
    ColorRGBAf m_WiiLoadingScreenBackground = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);  // 51
    int m_WiiLoadingScreenPeriod = 1000;                  // 52
    std::string m_WiiLoadingScreenFileName;               // 53
    Rectf m_WiiLoadingScreenRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);  // 54
    AspectRatios m_SupportedAspectRatios;                 // 55
    std::string m_IPhoneBundleIdentifier = "com.Company.ProductName";  // 56

    // Not stored; empty on this platform.
    std::string m_AbsoluteURL;
    std::string m_SrcValue;
};

// The manager in slot 0. GetPlayerSettingsIfExists answers null while none is loaded.
PlayerSettings& GetPlayerSettings();
PlayerSettings* GetPlayerSettingsIfExists();

// The settings' colour space when the graphics capabilities report linear rendering, else gamma.
int GetPlayerColorSpaceIfSupported(const PlayerSettings& settings);
// The colour space the engine renders in: -1 until set at graphics start or by the player settings.
int GetActiveColorSpace();
void SetActiveColorSpace(int colorSpace);

// Class initialise registers the old field names; post-initialise (when the graphics start) stores
// the default cursor.
void RegisterPlayerSettingsClassID();
// The post-initialise step on its own: the default cursor (the texture defaultCursor resolves to,
// none when it does not) with cursorHotspot.
void PlayerSettingsSetDefaultCursor();
