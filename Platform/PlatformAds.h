#pragma once

// The system's ad service: banner views and full-screen interstitials. This host has none (the
// ad classes are missing), so GetPlatformAdService answers null unless a service is installed
// (tests install a fake one). An ad reports to its listener on the main thread. Main thread only.
#include <memory>
#include <set>
#include <string>

struct PlatformAdError
{
    int code = 0;
    std::string description;
    std::string reason;
};

class PlatformAdListener
{
public:
    virtual ~PlatformAdListener() = default;
    virtual void AdDidLoad() {}
    // An ad action starts (the ad takes over the screen, or leaves the application); the answer
    // allows it.
    virtual bool AdActionShouldBegin(bool willLeaveApplication) { return true; }
    virtual void AdActionDidFinish() {}
    // An interstitial was dismissed or unloaded.
    virtual void AdDidUnload() {}
    virtual void AdDidFail(const PlatformAdError& error) {}
};

// The state common to both kinds of ad; the service drives the events.
class PlatformAd
{
public:
    virtual ~PlatformAd() = default;
    void SetListener(PlatformAdListener* listener) { m_Listener = listener; }
    PlatformAdListener* GetListener() const { return m_Listener; }
    bool IsLoaded() const { return m_Loaded; }
    bool IsActionInProgress() const { return m_ActionInProgress; }
    void CancelAction();

    // The service's events.
    void DeliverLoad();
    void DeliverFailure(const PlatformAdError& error);
    // Returns whether the listener allowed the action.
    bool BeginAction(bool willLeaveApplication);
    void FinishAction();

protected:
    PlatformAdListener* m_Listener = nullptr;
    bool m_Loaded = false;
    bool m_ActionInProgress = false;
};

class PlatformBannerAd : public PlatformAd
{
public:
    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    // Content size identifiers: the service's own names.
    const std::string& GetCurrentSizeIdentifier() const { return m_CurrentSize; }
    void SetCurrentSizeIdentifier(const std::string& identifier) { m_CurrentSize = identifier; }
    const std::set<std::string>& GetRequiredSizeIdentifiers() const { return m_RequiredSizes; }
    void SetRequiredSizeIdentifiers(std::set<std::string> identifiers) { m_RequiredSizes = std::move(identifiers); }
    // Frame origin in points.
    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }
    void SetOrigin(float x, float y) { m_X = x, m_Y = y; }
    bool HasSuperview() const { return m_InEngineView; }
    void AddToEngineView() { m_InEngineView = true; }
    void RemoveFromSuperview() { m_InEngineView = false; }

private:
    bool m_Hidden = false;
    bool m_InEngineView = false;
    std::string m_CurrentSize;
    std::set<std::string> m_RequiredSizes;
    float m_X = 0.0f;
    float m_Y = 0.0f;
};

class PlatformInterstitialAd : public PlatformAd
{
public:
    bool IsPresented() const { return m_Presented; }
    // Shows the ad over the root view controller's view.
    void PresentFromRootViewController() { m_Presented = true; }
    // The user dismissed it: the ad unloads.
    void Dismiss();

private:
    bool m_Presented = false;
};

class PlatformAdService
{
public:
    virtual ~PlatformAdService() = default;
    virtual std::unique_ptr<PlatformBannerAd> CreateBanner() = 0;
    virtual std::unique_ptr<PlatformInterstitialAd> CreateInterstitial() = 0;
    // The banner size in points for a content size identifier; zero for an unknown one.
    virtual void SizeFromContentSizeIdentifier(const std::string& identifier, float* width, float* height) = 0;
};

// Content size identifiers of the service.
extern const char* const kPlatformAdSizePortrait;
extern const char* const kPlatformAdSizeLandscape;

// Null: the ad classes are missing.
PlatformAdService* GetPlatformAdService();
// Installs a service (null: none); it must outlive its installation.
void SetPlatformAdService(PlatformAdService* service);
