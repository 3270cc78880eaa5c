/*
 * Backs the script classes for banner and interstitial ads with the platform's own ad objects. An
 * Init call returns an opaque wrapper pointer, scripts hand that pointer back with later calls,
 * and a Destroy call frees it. Events travel the other way through listeners, which keep the last
 * error, attach a loaded banner to the view and pause or resume the engine. Banner layout runs
 * from the view's rotation notifications, and the automatic size and position setters post the
 * same notification to get a layout without a turn. The table at the end ties the script names to
 * these functions.
 */
#include "Runtime/ExportGenerated/AdBindings.h"

#include <memory>
#include <optional>

#include "Platform/PlatformAds.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformNotifications.h"
#include "Runtime/ExportGenerated/DeferToMainThread.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// Shared by both listeners and ADInterstitialAdPresent. Without a shell the request is dropped.
void SetEnginePaused(bool paused)
{
    if (ApplicationShell* shell = GetApplicationShell())
        shell->SetEnginePaused(paused);
}

// The last error an ad reported; cleared when an ad loads.
class AdErrorListener : public PlatformAdListener
{
public:
    // Empty means no error is held; CopyError tests for that before it dereferences.
    const std::optional<PlatformAdError>& GetError() const { return m_Error; }
    void AdDidFail(const PlatformAdError& error) override { m_Error = error; }

protected:
    // Protected because the derived listeners reset it in their own AdDidLoad.
    std::optional<PlatformAdError> m_Error;
};

// Keeps a plain reference to the banner, so it must not outlive it; BannerWrapper owns both and
// sees to the order.
class BannerListener final : public AdErrorListener
{
public:
    explicit BannerListener(PlatformBannerAd& banner) : m_Banner(banner) {}
    void AdDidLoad() override
    {
        m_Error.reset();
        // The banner joins the view at its first successful load. Later loads find it attached
        // already and must not add it again. Attaching doesn't reveal it: the hidden flag set at
        // creation stays until a script shows the banner.
        if (!m_Banner.HasSuperview())
            m_Banner.AddToEngineView();
    }
    bool AdActionShouldBegin(bool willLeaveApplication) override
    {
        // An action that stays inside the application covers the game, so the engine stops
        // meanwhile. One that leaves the application isn't paused from here.
        if (!willLeaveApplication)
            SetEnginePaused(true);
        // True in both cases: the listener doesn't refuse an action.
        return true;
    }
    void AdActionDidFinish() override { SetEnginePaused(false); }

private:
    PlatformBannerAd& m_Banner;
};

// Follows one presentation: ADInterstitialAdPresent sets m_Presented and pauses, AdDidUnload
// undoes both.
class InterstitialListener final : public AdErrorListener
{
public:
    void AdDidLoad() override { m_Error.reset(); }
    // Dismissed: the screen is the engine's again.
    void AdDidUnload() override
    {
        m_Presented = false;
        SetEnginePaused(false);
    }
    // Public because the present and visible calls below use it directly.
    bool m_Presented = false;
};

// What a banner's opaque pointer points at. The same address is the observer key in the
// notification center, so the struct must stay in place until ADBannerViewDestroy removes that
// observer. Without an ad service, or when the service creates no banner, both pointers stay null
// while the settings still work.
struct BannerWrapper
{
    // Declared before the listener on purpose: members are destroyed in reverse order, so the
    // listener goes before the banner it refers to.
    std::unique_ptr<PlatformBannerAd> banner;
    std::unique_ptr<BannerListener> listener;
    bool autoSize = false;
    int positionMode = 0;         // 0 none, 2 bottom, any other value top
    bool visibleBeforeTurn = false; // the banner's visibility across a rotation
};

constexpr int kPositionBottom = 2;

// Orientations 3 and 4 count as landscape, whatever else comes in as portrait, including the 1
// used when there is no screen manager.
bool IsLandscape(int orientation) { return orientation == 3 || orientation == 4; }

// The banner hides while the view turns.
void BannerViewWillRotate(void* observer, const PlatformNotification&)
{
    // The observer is the wrapper that ADBannerViewInitWrapper registered. It registers just when
    // a banner exists, so the banner needs no null test here or in BannerViewDidRotate.
    BannerWrapper& wrapper = *static_cast<BannerWrapper*>(observer);
    // Must be read before the next line hides the banner, or the banner would count as hidden and
    // not come back after the turn.
    wrapper.visibleBeforeTurn = !wrapper.banner->IsHidden();
    wrapper.banner->SetHidden(true);
}

// After a turn (or a layout change): the size follows the orientation when autoSize is set, the
// banner moves to the bottom or below the status bar, and shows again when it was visible.
void BannerViewDidRotate(void* observer, const PlatformNotification&)
{
    BannerWrapper& wrapper = *static_cast<BannerWrapper*>(observer);
    PlatformBannerAd& banner = *wrapper.banner;
    ScreenManager* screen = GetScreenManagerPtr();
    const int orientation = screen != nullptr ? screen->GetScreenOrientation() : 1;
    // Comes before the placement, because the bottom position looks up the height of whichever
    // size is current. When autoSize is off the size last set stays.
    if (wrapper.autoSize)
        banner.SetCurrentSizeIdentifier(IsLandscape(orientation) ? kPlatformAdSizeLandscape : kPlatformAdSizePortrait);
    if (wrapper.positionMode == kPositionBottom)
    {
        ApplicationShell* shell = GetApplicationShell();
        const float scale = shell != nullptr ? shell->GetScreenScale() : 1.0f;
        // Converts the screen's height to the units of the banner's origin. A missing screen or a
        // scale of zero or less gives 0, which also avoids the division.
        const int height = screen != nullptr && scale > 0.0f ? static_cast<int>(static_cast<float>(screen->GetHeight()) / scale) : 0;
        // Stay 0 when there is no ad service to fill them in.
        float bannerWidth = 0.0f, bannerHeight = 0.0f;
        if (PlatformAdService* service = GetPlatformAdService())
            service->SizeFromContentSizeIdentifier(banner.GetCurrentSizeIdentifier(), &bannerWidth, &bannerHeight);
        // Puts the banner's lower edge on the screen's: a height of 960 at scale 2 gives 480, and
        // a banner 50 high then starts at 430.
        banner.SetOrigin(0.0f, static_cast<float>(height) - bannerHeight);
    }
    else if (wrapper.positionMode != 0)
        banner.SetOrigin(0.0f, PlatformApplication::Shared().GetStatusBarThickness());
    // Consumed here, so that a layout without a turn leaves a banner the script hid alone.
    if (wrapper.visibleBeforeTurn)
        banner.SetHidden(false);
    wrapper.visibleBeforeTurn = false;
}

// The interstitial's counterpart of BannerWrapper. It needs no rotation state, and ad and listener
// are either both set or both null.
struct InterstitialWrapper
{
    std::unique_ptr<PlatformInterstitialAd> ad;
    std::unique_ptr<InterstitialListener> listener;
};

// Folds a null wrapper and a wrapper without a banner into one null, so callers need a single
// test.
PlatformBannerAd* BannerOf(void* wrapper) { return wrapper != nullptr ? static_cast<BannerWrapper*>(wrapper)->banner.get() : nullptr; }
InterstitialWrapper* InterstitialOf(void* wrapper)
{
    // Returns the wrapper and not the ad, because some callers also need the listener. A non-null
    // result means that both can be dereferenced.
    InterstitialWrapper* ad = static_cast<InterstitialWrapper*>(wrapper);
    return ad != nullptr && ad->ad != nullptr ? ad : nullptr;
}

// A platform name other than the two known ones becomes 0, which scripts read as none.
int ScriptSizeIdentifier(const std::string& identifier)
{
    if (identifier == kPlatformAdSizePortrait)
        return 1;
    if (identifier == kPlatformAdSizeLandscape)
        return 2;
    return 0;
}

// The inverse of ScriptSizeIdentifier: 1 and 2 give a name, while 0 or, say, 7 gives null, which
// callers have to handle.
const char* PlatformSizeIdentifier(int identifier)
{
    return identifier == 1 ? kPlatformAdSizePortrait : identifier == 2 ? kPlatformAdSizeLandscape : nullptr;
}

// Writes the three outputs only when it returns true; on false they keep what the caller put
// there. Reading doesn't clear the error, so it can be fetched again until an ad loads.
bool CopyError(const AdErrorListener* listener, int* code, MonoString** description, MonoString** reason)
{
    if (listener == nullptr || !listener->GetError())
        return false;
    const PlatformAdError& error = *listener->GetError();
    *code = error.code;
    *description = NewManagedStringFromStdString(error.description);
    *reason = NewManagedStringFromStdString(error.reason);
    return true;
}
} // namespace

// Banners ----------------------------------------------------------------------------------------

void* ADBannerViewInitWrapper()
{
    // Returned even when no banner could be made, so the managed object still has a wrapper to
    // keep settings in and to destroy.
    BannerWrapper* wrapper = new BannerWrapper;
    if (PlatformAdService* service = GetPlatformAdService())
    {
        wrapper->banner = service->CreateBanner();
        if (wrapper->banner != nullptr)
        {
            wrapper->banner->SetOrigin(0.0f, 0.0f);
            // Starts hidden; ADBannerViewShow makes it visible.
            wrapper->banner->SetHidden(true);
            wrapper->listener = std::make_unique<BannerListener>(*wrapper->banner);
            wrapper->banner->SetListener(wrapper->listener.get());
            PlatformNotificationCenter& center = PlatformNotificationCenter::Default();
            // Registered under the wrapper's address, the same pointer that ADBannerViewDestroy
            // passes to RemoveObserver.
            center.AddObserver(wrapper, kVezerViewWillRotate, BannerViewWillRotate);
            center.AddObserver(wrapper, kVezerViewDidRotate, BannerViewDidRotate);
        }
    }
    return wrapper;
}

void ADBannerViewDestroy(void* wrapper)
{
    BannerWrapper* banner = static_cast<BannerWrapper*>(wrapper);
    // The null test comes first, so nothing is queued for a null wrapper. When the call is
    // deferred, this run must leave the wrapper alone: the same function runs again on the main
    // thread and does the work there.
    if (banner == nullptr || DeferToMainThread(ADBannerViewDestroy, wrapper))
        return;
    if (banner->banner != nullptr)
    {
        // Listener and observer are detached before the delete, because a later callback or
        // notification would otherwise reach freed memory.
        banner->banner->SetListener(nullptr);
        PlatformNotificationCenter::Default().RemoveObserver(banner);
        banner->banner->RemoveFromSuperview();
    }
    delete banner;
}

void ADBannerViewShow(void* wrapper)
{
    // Works before the ad has loaded too: the flag is cleared now, and the banner appears once
    // AdDidLoad attaches it.
    if (PlatformBannerAd* banner = BannerOf(wrapper))
        banner->SetHidden(false);
}

void ADBannerViewHide(void* wrapper)
{
    if (PlatformBannerAd* banner = BannerOf(wrapper))
        banner->SetHidden(true);
}

bool ADBannerViewGetVisible(void* wrapper)
{
    PlatformBannerAd* banner = BannerOf(wrapper);
    // Reports the hidden flag alone, so it can be true for a banner that hasn't loaded yet.
    return banner != nullptr && !banner->IsHidden();
}

bool ADBannerViewGetLoaded(void* wrapper)
{
    PlatformBannerAd* banner = BannerOf(wrapper);
    return banner != nullptr && banner->IsLoaded();
}

bool ADBannerViewGetActionInProgress(void* wrapper)
{
    PlatformBannerAd* banner = BannerOf(wrapper);
    return banner != nullptr && banner->IsActionInProgress();
}

void ADBannerViewCancelAction(void* wrapper)
{
    if (PlatformBannerAd* banner = BannerOf(wrapper))
        banner->CancelAction();
}

bool ADBannerViewGetError(void* wrapper, int* code, MonoString** description, MonoString** reason)
{
    // BannerOf comes first, as it also proves that the wrapper may be dereferenced.
    return BannerOf(wrapper) != nullptr && CopyError(static_cast<BannerWrapper*>(wrapper)->listener.get(), code, description, reason);
}

int ADBannerViewGetCurrentSizeIdentifier(void* wrapper)
{
    PlatformBannerAd* banner = BannerOf(wrapper);
    return banner != nullptr ? ScriptSizeIdentifier(banner->GetCurrentSizeIdentifier()) : 0;
}

void ADBannerViewSetCurrentSizeIdentifier(void* wrapper, int identifier)
{
    if (PlatformBannerAd* banner = BannerOf(wrapper))
    {
        // An identifier without a platform name still reaches the banner, unlike in
        // ADBannerViewSetRequiredSizeIdentifiers, which skips it.
        const char* name = PlatformSizeIdentifier(identifier);
        banner->SetCurrentSizeIdentifier(name != nullptr ? name : "");
    }
}

MonoArray* ADBannerViewGetRequiredSizeIdentifiers(void* wrapper)
{
    // Gathered first because the managed array needs its final length up front: names that scripts
    // have no number for are left out. Without a banner the array has length 0.
    std::vector<int32_t> identifiers;
    if (PlatformBannerAd* banner = BannerOf(wrapper))
        for (const std::string& name : banner->GetRequiredSizeIdentifiers())
            if (int identifier = ScriptSizeIdentifier(name))
                identifiers.push_back(identifier);
    MonoArray* array = NewManagedArray(mono_get_int32_class(), static_cast<int>(identifiers.size()));
    for (size_t i = 0; i < identifiers.size(); ++i)
        *ManagedArrayElement<int32_t>(array, static_cast<int>(i)) = identifiers[i];
    return array;
}

void ADBannerViewSetRequiredSizeIdentifiers(void* wrapper, MonoArray* identifiers)
{
    PlatformBannerAd* banner = BannerOf(wrapper);
    if (banner == nullptr)
        return;
    // The set drops duplicates, and unknown numbers are skipped: 1, 1, 2, 7 leaves two names. The
    // result replaces the banner's former set as a whole.
    std::set<std::string> names;
    const int count = ManagedArrayLengthOrZero(identifiers);
    for (int i = 0; i < count; ++i)
        if (const char* name = PlatformSizeIdentifier(*ManagedArrayElement<int32_t>(identifiers, i)))
            names.insert(name);
    banner->SetRequiredSizeIdentifiers(std::move(names));
}

void ADBannerViewGetSizeFromSizeIdentifier(int identifier, Vector2f* size)
{
    *size = Vector2f(0.0f, 0.0f);
    // Needs no wrapper, since the sizes come from the service. Without one the zero size written
    // above stands.
    PlatformAdService* service = GetPlatformAdService();
    const char* name = PlatformSizeIdentifier(identifier);
    if (service != nullptr)
        service->SizeFromContentSizeIdentifier(name != nullptr ? name : "", &size->x, &size->y);
}

void ADBannerViewGetPosition(void* wrapper, Vector2f* position)
{
    PlatformBannerAd* banner = BannerOf(wrapper);
    *position = banner != nullptr ? Vector2f(banner->GetX(), banner->GetY()) : Vector2f(0.0f, 0.0f);
}

void ADBannerViewSetPosition(void* wrapper, const Vector2f* position)
{
    // Lasts until the next layout when an automatic position is set, because BannerViewDidRotate
    // then overwrites it. With position mode 0 it survives a turn.
    if (PlatformBannerAd* banner = BannerOf(wrapper))
        banner->SetOrigin(position->x, position->y);
}

bool ADBannerViewGetAutoSize(void* wrapper) { return wrapper != nullptr && static_cast<BannerWrapper*>(wrapper)->autoSize; }

void ADBannerViewSetAutoSize(void* wrapper, ManagedBoolean autoSize)
{
    if (wrapper == nullptr)
        return;
    static_cast<BannerWrapper*>(wrapper)->autoSize = autoSize != 0;
    // Runs the layout now instead of at the next turn. Switching autoSize off doesn't bring back
    // an earlier size; the layout just stops changing it.
    PlatformNotificationCenter::Default().Post(kVezerViewDidRotate, nullptr);
}

int ADBannerViewGetAutoPosition(void* wrapper) { return wrapper != nullptr ? static_cast<BannerWrapper*>(wrapper)->positionMode : 0; }

void ADBannerViewSetAutoPosition(void* wrapper, int mode)
{
    if (wrapper == nullptr)
        return;
    // Stored as given. Mode 0 ends the automatic placement and leaves the banner where it stands.
    static_cast<BannerWrapper*>(wrapper)->positionMode = mode;
    PlatformNotificationCenter::Default().Post(kVezerViewDidRotate, nullptr);
}

// Interstitials ----------------------------------------------------------------------------------

void* ADInterstitialAdInitWrapper()
{
    InterstitialWrapper* wrapper = new InterstitialWrapper;
    if (PlatformAdService* service = GetPlatformAdService())
    {
        wrapper->ad = service->CreateInterstitial();
        if (wrapper->ad != nullptr)
        {
            // Created before the ad learns of it and owned by the wrapper, so it lives until
            // ADInterstitialAdDestroy.
            wrapper->listener = std::make_unique<InterstitialListener>();
            wrapper->ad->SetListener(wrapper->listener.get());
        }
    }
    return wrapper;
}

void ADInterstitialAdDestroy(void* wrapper)
{
    InterstitialWrapper* ad = static_cast<InterstitialWrapper*>(wrapper);
    if (ad == nullptr || DeferToMainThread(ADInterstitialAdDestroy, wrapper))
        return;
    // The wrapper's listener is destroyed before its ad, so the ad must let go of it first.
    if (ad->ad != nullptr)
        ad->ad->SetListener(nullptr);
    delete ad;
}

bool ADInterstitialAdGetLoaded(void* wrapper)
{
    InterstitialWrapper* ad = InterstitialOf(wrapper);
    return ad != nullptr && ad->ad->IsLoaded();
}

bool ADInterstitialAdGetActionInProgress(void* wrapper)
{
    InterstitialWrapper* ad = InterstitialOf(wrapper);
    return ad != nullptr && ad->ad->IsActionInProgress();
}

void ADInterstitialAdCancelAction(void* wrapper)
{
    if (InterstitialWrapper* ad = InterstitialOf(wrapper))
        ad->ad->CancelAction();
}

bool ADInterstitialAdGetVisible(void* wrapper)
{
    InterstitialWrapper* ad = InterstitialOf(wrapper);
    // Both are needed: a loaded ad may not have been presented yet.
    return ad != nullptr && ad->ad->IsLoaded() && ad->listener->m_Presented;
}

bool ADInterstitialAdPresent(void* wrapper)
{
    InterstitialWrapper* ad = InterstitialOf(wrapper);
    if (ad == nullptr || !ad->ad->IsLoaded())
        return false;
    // Already on screen counts as success, without a second pause or presentation.
    if (ad->listener->m_Presented)
        return true;
    // The engine stops before the ad covers it; AdDidUnload starts it again on dismissal.
    SetEnginePaused(true);
    ad->ad->PresentFromRootViewController();
    ad->listener->m_Presented = true;
    return true;
}

bool ADInterstitialAdGetError(void* wrapper, int* code, MonoString** description, MonoString** reason)
{
    InterstitialWrapper* ad = InterstitialOf(wrapper);
    return ad != nullptr && CopyError(ad->listener.get(), code, description, reason);
}

namespace
{
// Pairs a script method's full name with its native function. A name must match the managed
// declaration and the function's parameters must match what that method passes, since a string
// can't be checked against a signature when this compiles.
const InternalCallEntry kAdCallEntries[] = {
    // VezerEngine.ADBannerView
    {"VezerEngine.ADBannerView::InitWrapper", VEZER_ICALL(ADBannerViewInitWrapper)},
    {"VezerEngine.ADBannerView::Destroy", VEZER_ICALL(ADBannerViewDestroy)},
    {"VezerEngine.ADBannerView::Native_Show", VEZER_ICALL(ADBannerViewShow)},
    {"VezerEngine.ADBannerView::Native_Hide", VEZER_ICALL(ADBannerViewHide)},
    {"VezerEngine.ADBannerView::Native_GetVisible", VEZER_ICALL(ADBannerViewGetVisible)},
    {"VezerEngine.ADBannerView::Native_GetLoaded", VEZER_ICALL(ADBannerViewGetLoaded)},
    {"VezerEngine.ADBannerView::Native_GetActionInProgress", VEZER_ICALL(ADBannerViewGetActionInProgress)},
    {"VezerEngine.ADBannerView::Native_CancelAction", VEZER_ICALL(ADBannerViewCancelAction)},
    {"VezerEngine.ADBannerView::Native_GetError", VEZER_ICALL(ADBannerViewGetError)},
    {"VezerEngine.ADBannerView::Native_GetCurrentSizeIdentifier", VEZER_ICALL(ADBannerViewGetCurrentSizeIdentifier)},
    {"VezerEngine.ADBannerView::Native_SetCurrentSizeIdentifier", VEZER_ICALL(ADBannerViewSetCurrentSizeIdentifier)},
    {"VezerEngine.ADBannerView::Native_GetRequiredSizeIdentifiers", VEZER_ICALL(ADBannerViewGetRequiredSizeIdentifiers)},
    {"VezerEngine.ADBannerView::Native_SetRequiredSizeIdentifiers", VEZER_ICALL(ADBannerViewSetRequiredSizeIdentifiers)},
    {"VezerEngine.ADBannerView::INTERNAL_GetSizeFromSizeIdentifier", VEZER_ICALL(ADBannerViewGetSizeFromSizeIdentifier)},
    {"VezerEngine.ADBannerView::INTERNAL_get_position", VEZER_ICALL(ADBannerViewGetPosition)},
    {"VezerEngine.ADBannerView::INTERNAL_set_position", VEZER_ICALL(ADBannerViewSetPosition)},
    {"VezerEngine.ADBannerView::Native_GetAutoSize", VEZER_ICALL(ADBannerViewGetAutoSize)},
    {"VezerEngine.ADBannerView::Native_SetAutoSize", VEZER_ICALL(ADBannerViewSetAutoSize)},
    {"VezerEngine.ADBannerView::Native_GetAutoPosition", VEZER_ICALL(ADBannerViewGetAutoPosition)},
    {"VezerEngine.ADBannerView::Native_SetAutoPosition", VEZER_ICALL(ADBannerViewSetAutoPosition)},

    // VezerEngine.ADInterstitialAd
    {"VezerEngine.ADInterstitialAd::InitWrapper", VEZER_ICALL(ADInterstitialAdInitWrapper)},
    {"VezerEngine.ADInterstitialAd::Destroy", VEZER_ICALL(ADInterstitialAdDestroy)},
    {"VezerEngine.ADInterstitialAd::Native_GetLoaded", VEZER_ICALL(ADInterstitialAdGetLoaded)},
    {"VezerEngine.ADInterstitialAd::Native_GetActionInProgress", VEZER_ICALL(ADInterstitialAdGetActionInProgress)},
    {"VezerEngine.ADInterstitialAd::Native_CancelAction", VEZER_ICALL(ADInterstitialAdCancelAction)},
    {"VezerEngine.ADInterstitialAd::Native_GetVisible", VEZER_ICALL(ADInterstitialAdGetVisible)},
    {"VezerEngine.ADInterstitialAd::Native_Present", VEZER_ICALL(ADInterstitialAdPresent)},
    {"VezerEngine.ADInterstitialAd::Native_GetError", VEZER_ICALL(ADInterstitialAdGetError)},
};
} // namespace

// Built from the whole array, so a new entry needs no count changed here.
const InternalCallTable kAdInternalCalls = kAdCallEntries;
