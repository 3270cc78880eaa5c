/*
 * Holds the installed service pointer and pairs each ad's state changes with its listener calls.
 * State changes before the listener hears of a load, finish or dismissal, so the callback reads
 * the new values; BeginAction must ask first.
 */
#include "Platform/PlatformAds.h"

const char* const kPlatformAdSizePortrait = "ADBannerContentSizeIdentifierPortrait";
const char* const kPlatformAdSizeLandscape = "ADBannerContentSizeIdentifierLandscape";

namespace
{
PlatformAdService* gAdService = nullptr;
}

PlatformAdService* GetPlatformAdService() { return gAdService; }
void SetPlatformAdService(PlatformAdService* service) { gAdService = service; }

void PlatformAd::CancelAction()
{
    if (m_ActionInProgress)
        FinishAction();
}

void PlatformAd::DeliverLoad()
{
    m_Loaded = true;
    if (m_Listener != nullptr)
        m_Listener->AdDidLoad();
}

void PlatformAd::DeliverFailure(const PlatformAdError& error)
{
    if (m_Listener != nullptr)
        m_Listener->AdDidFail(error);
}

bool PlatformAd::BeginAction(bool willLeaveApplication)
{
    const bool allowed = m_Listener == nullptr || m_Listener->AdActionShouldBegin(willLeaveApplication);
    // An action that leaves the application can be allowed yet is not marked in progress, so
    // CancelAction then does nothing.
    m_ActionInProgress = allowed && !willLeaveApplication;
    return allowed;
}

void PlatformAd::FinishAction()
{
    m_ActionInProgress = false;
    if (m_Listener != nullptr)
        m_Listener->AdActionDidFinish();
}

void PlatformInterstitialAd::Dismiss()
{
    m_Presented = false;
    m_Loaded = false;
    if (m_Listener != nullptr)
        m_Listener->AdDidUnload();
}
