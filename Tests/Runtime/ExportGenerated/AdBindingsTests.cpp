// The ad natives without an ad service (every answer empty) and over a fake service driven as the
// system would: errors, loading, actions and the pause they hold, and an interstitial dismissed.
#include "Runtime/ExportGenerated/AdBindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "Common/QuietApplicationShell.h"
#include "Platform/PlatformAds.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformNotifications.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
// Records every pause request.
class PauseRecordingShell final : public QuietApplicationShell
{
public:
    // Requests are kept in order, true for pause and false for resume, so comparing the whole list
    // also catches a repeated or superfluous one.
    void SetEnginePaused(bool paused) override { pauses.push_back(paused); }
    // Two pixels to a point, so a layout that forgot to convert the screen size would put a bottom
    // banner in the wrong place.
    float GetScreenScale() override { return 2.0f; }
    std::vector<bool> pauses;
};

// Hands out ads and keeps a pointer to the last of each kind so a test can drive its events.
class FakeAdService final : public PlatformAdService
{
public:
    std::unique_ptr<PlatformBannerAd> CreateBanner() override
    {
        auto banner = std::make_unique<PlatformBannerAd>();
        // Ownership passes to the caller. The raw pointer is good only until the wrapper destroys
        // its ad.
        lastBanner = banner.get();
        return banner;
    }
    std::unique_ptr<PlatformInterstitialAd> CreateInterstitial() override
    {
        auto ad = std::make_unique<PlatformInterstitialAd>();
        lastInterstitial = ad.get();
        return ad;
    }
    void SizeFromContentSizeIdentifier(const std::string& identifier, float* width, float* height) override
    {
        // Any other identifier leaves width and height unwritten, so the caller's own starting
        // values stand.
        if (identifier == kPlatformAdSizePortrait)
            *width = 320.0f, *height = 50.0f;
        else if (identifier == kPlatformAdSizeLandscape)
            *width = 480.0f, *height = 32.0f;
    }
    PlatformBannerAd* lastBanner = nullptr;
    PlatformInterstitialAd* lastInterstitial = nullptr;
};

class AdBindings : public ScriptingTest
{
protected:
    // Only the shell is installed here. A test that wants ads sets the service itself, before it
    // creates a wrapper, which is how the first test runs without one.
    void SetUp() override
    {
        ScriptingTest::SetUp();
        m_PreviousShell = GetApplicationShell();
        SetApplicationShell(&shell);
    }
    void TearDown() override
    {
        // The globals point at members of this fixture, so both are detached before it is
        // destroyed.
        SetPlatformAdService(nullptr);
        SetApplicationShell(m_PreviousShell);
        ScriptingTest::TearDown();
    }
    PauseRecordingShell shell;
    FakeAdService service;

private:
    ApplicationShell* m_PreviousShell = nullptr;
};

struct ErrorRead
{
    bool present = false;
    // A code of -1 tells a getter that wrote nothing from one that reported code 0.
    int code = -1;
    std::string description, reason;
};

// A template, so the banner and the interstitial getter can share it. The strings are converted
// only when an error is present, since otherwise they may still be null.
template<class Getter>
ErrorRead ReadError(Getter getter, void* wrapper)
{
    ErrorRead read;
    MonoString* description = nullptr;
    MonoString* reason = nullptr;
    read.present = getter(wrapper, &read.code, &description, &reason);
    if (read.present)
        read.description = ManagedStringToStdString(description), read.reason = ManagedStringToStdString(reason);
    return read;
}
} // namespace

TEST_F(AdBindings, WithoutAnAdServiceEveryAnswerIsEmpty)
{
    void* banner = ADBannerViewInitWrapper();
    ADBannerViewShow(banner);
    ADBannerViewSetCurrentSizeIdentifier(banner, 2);
    const Vector2f moved(5.0f, 6.0f);
    ADBannerViewSetPosition(banner, &moved);
    EXPECT_FALSE(ADBannerViewGetVisible(banner));
    EXPECT_FALSE(ADBannerViewGetLoaded(banner));
    EXPECT_FALSE(ADBannerViewGetActionInProgress(banner));
    EXPECT_FALSE(ReadError(ADBannerViewGetError, banner).present);
    EXPECT_EQ(0, ADBannerViewGetCurrentSizeIdentifier(banner));
    EXPECT_EQ(0, ManagedArrayLength(ADBannerViewGetRequiredSizeIdentifiers(banner)));
    // Starting from 9, 9 shows that the natives write zeros rather than leave the argument alone.
    // The position set above is not kept either.
    Vector2f value(9.0f, 9.0f);
    ADBannerViewGetPosition(banner, &value);
    EXPECT_EQ(Vector2f(0.0f, 0.0f), value);
    ADBannerViewGetSizeFromSizeIdentifier(1, &value);
    EXPECT_EQ(Vector2f(0.0f, 0.0f), value);
    ADBannerViewCancelAction(banner);
    ADBannerViewDestroy(banner);

    void* ad = ADInterstitialAdInitWrapper();
    EXPECT_FALSE(ADInterstitialAdPresent(ad));
    EXPECT_FALSE(ADInterstitialAdGetLoaded(ad));
    EXPECT_FALSE(ADInterstitialAdGetVisible(ad));
    EXPECT_FALSE(ReadError(ADInterstitialAdGetError, ad).present);
    ADInterstitialAdDestroy(ad);
    EXPECT_TRUE(shell.pauses.empty());
}

TEST_F(AdBindings, BannerStateErrorsAndActionsPauseTheEngine)
{
    SetPlatformAdService(&service);
    void* banner = ADBannerViewInitWrapper();
    // This reference reaches into the ad the wrapper owns, so it must not be used after the
    // wrapper is destroyed at the end.
    PlatformBannerAd& platform = *service.lastBanner;
    EXPECT_FALSE(ADBannerViewGetVisible(banner)); // created hidden
    ADBannerViewShow(banner);
    EXPECT_TRUE(ADBannerViewGetVisible(banner));
    ADBannerViewHide(banner);
    EXPECT_FALSE(ADBannerViewGetVisible(banner));

    // A failure is kept until an ad loads; the load puts the banner into the engine's view.
    platform.DeliverFailure({7, "No ad", ""});
    const ErrorRead error = ReadError(ADBannerViewGetError, banner);
    EXPECT_TRUE(error.present);
    EXPECT_EQ(7, error.code);
    EXPECT_EQ("No ad", error.description);
    EXPECT_EQ("", error.reason);
    platform.DeliverLoad();
    EXPECT_FALSE(ReadError(ADBannerViewGetError, banner).present);
    EXPECT_TRUE(ADBannerViewGetLoaded(banner));
    EXPECT_TRUE(platform.HasSuperview());

    // An action inside the application pauses until it finishes; one that leaves does not.
    EXPECT_TRUE(platform.BeginAction(false));
    EXPECT_TRUE(ADBannerViewGetActionInProgress(banner));
    ADBannerViewCancelAction(banner);
    EXPECT_FALSE(ADBannerViewGetActionInProgress(banner));
    EXPECT_TRUE(platform.BeginAction(true));
    // The first action gives true and its cancel gives false. The action that leaves the
    // application adds no entry.
    EXPECT_EQ((std::vector<bool>{true, false}), shell.pauses);

    // Size identifiers: 1 portrait, 2 landscape; anything else is none and is skipped in lists.
    const struct { int set, read; } sizes[] = {{1, 1}, {2, 2}, {0, 0}, {5, 0}};
    for (const auto& size : sizes)
    {
        // The 0 comes right after a 2, so reading 0 back proves that the set cleared the old size
        // and did not just ignore the value.
        ADBannerViewSetCurrentSizeIdentifier(banner, size.set);
        EXPECT_EQ(size.read, ADBannerViewGetCurrentSizeIdentifier(banner)) << size.set;
    }
    MonoArray* required = NewManagedArray(mono_get_int32_class(), 4);
    // The 3 is unknown and the second 2 a duplicate, which leaves 1 and 2. Their sum, 3, is
    // checked because the order is not fixed.
    const int32_t values[] = {2, 3, 1, 2};
    for (int i = 0; i < 4; ++i)
        *ManagedArrayElement<int32_t>(required, i) = values[i];
    ADBannerViewSetRequiredSizeIdentifiers(banner, required);
    MonoArray* read = ADBannerViewGetRequiredSizeIdentifiers(banner);
    ASSERT_EQ(2, ManagedArrayLength(read)); // a set: duplicates and unknown values dropped, in no order
    EXPECT_EQ(3, *ManagedArrayElement<int32_t>(read, 0) + *ManagedArrayElement<int32_t>(read, 1));

    Vector2f size;
    ADBannerViewGetSizeFromSizeIdentifier(2, &size);
    EXPECT_EQ(Vector2f(480.0f, 32.0f), size);
    const Vector2f origin(10.0f, 20.0f);
    ADBannerViewSetPosition(banner, &origin);
    ADBannerViewGetPosition(banner, &size);
    EXPECT_EQ(origin, size);
    ADBannerViewSetAutoSize(banner, 1);
    ADBannerViewSetAutoPosition(banner, 2);
    EXPECT_TRUE(ADBannerViewGetAutoSize(banner));
    EXPECT_EQ(2, ADBannerViewGetAutoPosition(banner));

    ADBannerViewDestroy(banner);
}

TEST_F(AdBindings, InterstitialPresentsOnceLoadedAndResumesWhenDismissed)
{
    SetPlatformAdService(&service);
    void* ad = ADInterstitialAdInitWrapper();
    // The ad belongs to the wrapper. The test plays the system's part through this reference for
    // as long as the wrapper lives.
    PlatformInterstitialAd& platform = *service.lastInterstitial;
    // A refused present must not pause either: the list compared further down holds only the entry
    // of the successful one.
    EXPECT_FALSE(ADInterstitialAdPresent(ad)); // not loaded
    platform.DeliverFailure({3, "Offline", "No network"});
    EXPECT_EQ("No network", ReadError(ADInterstitialAdGetError, ad).reason);
    platform.DeliverLoad();
    EXPECT_FALSE(ReadError(ADInterstitialAdGetError, ad).present);

    EXPECT_TRUE(ADInterstitialAdPresent(ad));
    EXPECT_TRUE(platform.IsPresented());
    EXPECT_TRUE(ADInterstitialAdGetVisible(ad));
    EXPECT_TRUE(ADInterstitialAdPresent(ad)); // already visible: no second pause
    EXPECT_EQ((std::vector<bool>{true}), shell.pauses);

    // Dismissed: the engine runs again and the wrapper can present the next loaded ad.
    platform.Dismiss();
    EXPECT_FALSE(ADInterstitialAdGetVisible(ad));
    EXPECT_EQ((std::vector<bool>{true, false}), shell.pauses);
    // The load goes to the same platform object as before, so the wrapper has to keep its ad
    // through a dismissal and not replace it.
    platform.DeliverLoad();
    EXPECT_TRUE(ADInterstitialAdPresent(ad));
    EXPECT_EQ((std::vector<bool>{true, false, true}), shell.pauses);
    ADInterstitialAdDestroy(ad);
}

TEST_F(AdBindings, BannerHidesDuringARotationAndLaysItselfOutAfter)
{
    SetPlatformAdService(&service);
    // A screen manager may already be installed. The test adds one only if there is none, and
    // releases only the one it added.
    const bool ownScreen = GetScreenManagerPtr() == nullptr;
    if (ownScreen)
        InstallScreenManager(new ScreenManager);
    ScreenManager& screen = GetScreenManager();
    // Screen and application state is shared beyond this test, so it is saved here and put back at
    // the end.
    const int oldOrientation = screen.GetScreenOrientation(), oldWidth = screen.GetWidth(), oldHeight = screen.GetHeight();
    PlatformApplication& application = PlatformApplication::Shared();
    const bool oldStatusBarHidden = application.IsStatusBarHidden();

    void* banner = ADBannerViewInitWrapper();
    PlatformNotificationCenter& center = PlatformNotificationCenter::Default();
    const struct
    {
        bool autoSize;
        // Mode 0 does no layout, 1 places the banner at the top below the status bar, 2 at the
        // bottom. Orientation 1 takes the portrait size, 3 and 4 the landscape one, provided
        // autoSize is on.
        int mode, orientation;
        bool statusBarHidden;
        // The size carries over from case to case, so their order matters. The fourth case is
        // upright but has autoSize off, and so keeps the landscape size 2 that the third one
        // chose.
        int sizeAfter;
        // Bottom placement is the height less the banner: 320 - 32 is 288 and 320 - 50 is 270. At
        // the top, y is 20 with the status bar showing and 0 with it hidden.
        Vector2f originAfter;
    } cases[] = {
        // 640 pixels at scale 2 are 320 points; the landscape banner is 32 high, the portrait one 50.
        {true, 2, 3, false, 2, Vector2f(0.0f, 288.0f)},
        {true, 2, 1, false, 1, Vector2f(0.0f, 270.0f)},
        {true, 1, 4, false, 2, Vector2f(0.0f, 20.0f)},
        {false, 1, 1, true, 2, Vector2f(0.0f, 0.0f)},
        {false, 0, 3, false, 2, Vector2f(7.0f, 8.0f)}, // no layout: the position stays
    };
    for (const auto& c : cases)
    {
        ADBannerViewSetAutoSize(banner, c.autoSize);
        ADBannerViewSetAutoPosition(banner, c.mode);
        // Every case starts from 7, 8, a position no layout here produces, so a skipped layout can
        // be told from one that ran.
        const Vector2f start(7.0f, 8.0f);
        ADBannerViewSetPosition(banner, &start);
        ADBannerViewShow(banner);
        // Orientation, size and status bar are all in place before the notifications, because the
        // layout after the turn reads them.
        screen.SetScreenOrientation(c.orientation);
        screen.SetScreenSize(480, 640);
        application.SetStatusBarHidden(c.statusBarHidden);

        // Observers run inside Post, so the banner is already hidden when the next line looks. The
        // second notification lays it out and shows it again.
        center.Post(kVezerViewWillRotate, nullptr);
        EXPECT_FALSE(ADBannerViewGetVisible(banner)) << c.mode << " " << c.orientation;
        center.Post(kVezerViewDidRotate, nullptr);
        EXPECT_TRUE(ADBannerViewGetVisible(banner));
        EXPECT_EQ(c.sizeAfter, ADBannerViewGetCurrentSizeIdentifier(banner)) << c.mode << " " << c.orientation;
        Vector2f origin;
        ADBannerViewGetPosition(banner, &origin);
        EXPECT_EQ(c.originAfter, origin) << c.mode << " " << c.orientation << ": " << origin.x << ", " << origin.y;
    }

    // A layout without a turn leaves a banner the script hid hidden.
    ADBannerViewHide(banner);
    // Setting the mode lays the banner out at once, without a notification. Only the end of a turn
    // may show a banner, and only that path is allowed to.
    ADBannerViewSetAutoPosition(banner, 1);
    EXPECT_FALSE(ADBannerViewGetVisible(banner));

    // Destroyed: later rotations must not reach the freed wrapper.
    ADBannerViewDestroy(banner);
    // Nothing is compared after these two. The check is that they return without touching the
    // wrapper.
    center.Post(kVezerViewWillRotate, nullptr);
    center.Post(kVezerViewDidRotate, nullptr);

    application.SetStatusBarHidden(oldStatusBarHidden);
    screen.SetScreenOrientation(oldOrientation);
    screen.SetScreenSize(oldWidth, oldHeight);
    // This comes last, since the screen reference used just above points into the manager being
    // released.
    if (ownScreen)
        ReleaseScreenManager();
}

TEST_F(AdBindings, ScriptsReachTheNativesWithAndWithoutAService)
{
    EXPECT_EQ("False 0 0 0,0 0,0 none", InvokeForString("VezerTests.AdCalls:UseBanner()", nullptr));
    EXPECT_EQ("False False False none", InvokeForString("VezerTests.AdCalls:UseInterstitial()", nullptr));

    // Installed between the calls, so the same script code must pick up the service in force when
    // it creates its ads.
    SetPlatformAdService(&service);
    EXPECT_EQ("True 1 Portrait 3,4 480,32 none", InvokeForString("VezerTests.AdCalls:UseBanner()", nullptr));
    // The answer is the same as without a service, because nothing here delivers a load to the
    // fake interstitial.
    EXPECT_EQ("False False False none", InvokeForString("VezerTests.AdCalls:UseInterstitial()", nullptr));
}

namespace
{
// Ads that note on which thread they are destroyed.
template<class Ad>
class ThreadNotingAd final : public Ad
{
public:
    explicit ThreadNotingAd(std::vector<bool>& destroyedOnMainThread) : m_Destroyed(destroyedOnMainThread) {}
    // This runs on whichever thread drops the last owner, and the vector has no lock. The test
    // reads it only after the other thread has been joined.
    ~ThreadNotingAd() override { m_Destroyed.push_back(CurrentThread::IsMainThread()); }

private:
    // The vector belongs to the service, so the service must outlive the ads it hands out.
    std::vector<bool>& m_Destroyed;
};

class ThreadNotingAdService final : public PlatformAdService
{
public:
    std::unique_ptr<PlatformBannerAd> CreateBanner() override { return std::make_unique<ThreadNotingAd<PlatformBannerAd>>(destroyedOnMainThread); }
    std::unique_ptr<PlatformInterstitialAd> CreateInterstitial() override
    {
        return std::make_unique<ThreadNotingAd<PlatformInterstitialAd>>(destroyedOnMainThread);
    }
    // Leaves the sizes unwritten, as the test using this service looks at no size.
    void SizeFromContentSizeIdentifier(const std::string&, float*, float*) override {}
    std::vector<bool> destroyedOnMainThread;
};
} // namespace

// A finaliser's destroy (another thread) leaves the banner, its observers and the interstitial to
// the main run loop; a rotation posted in between still finds a live banner.
TEST_F(AdBindings, FinaliserDestroyIsHandedToTheMainLoop)
{
    ThreadNotingAdService noting;
    SetPlatformAdService(&noting);
    void* banner = ADBannerViewInitWrapper();
    void* ad = ADInterstitialAdInitWrapper();
    std::thread finaliser([banner, ad] {
        ADBannerViewDestroy(banner);
        ADInterstitialAdDestroy(ad);
    });
    // After the join both destroy calls have returned, so an empty list proves that the ads were
    // handed over and not destroyed on that thread.
    finaliser.join();
    EXPECT_TRUE(noting.destroyedOnMainThread.empty());
    PlatformNotificationCenter::Default().Post(kVezerViewWillRotate, nullptr);
    PlatformNotificationCenter::Default().Post(kVezerViewDidRotate, nullptr);
    // A run of zero seconds handles the work already queued and does not wait for more.
    PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
    // Two entries mean that each ad was destroyed exactly once, and both true that it happened on
    // the main thread.
    EXPECT_EQ(noting.destroyedOnMainThread, (std::vector<bool>{true, true}));
    // Gone with its observers: a later rotation reaches nothing.
    PlatformNotificationCenter::Default().Post(kVezerViewWillRotate, nullptr);
}
