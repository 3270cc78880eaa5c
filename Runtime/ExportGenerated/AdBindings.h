#pragma once

// The natives of ADBannerView and ADInterstitialAd: a wrapper per managed object around the
// system's ad (PlatformAds.h). Without an ad service the wrapper holds no ad and every call answers
// false, zero or nothing. An ad that takes over the screen pauses the player through the
// application shell; its end resumes it. Size identifiers as scripts see them: 1 portrait,
// 2 landscape, 0 none. A banner hides while the engine's view turns and lays itself out after it
// (autoSize: the size follows the orientation; auto position 2: at the bottom, any other non-zero
// value: below the status bar). Main thread only.
#include "Runtime/Scripting/ScriptingTypes.h"

struct Vector2f;

void* ADBannerViewInitWrapper();
// From another thread (a finaliser), the wrapper is freed on the main run loop.
void ADBannerViewDestroy(void* wrapper);
void ADBannerViewShow(void* wrapper);
void ADBannerViewHide(void* wrapper);
bool ADBannerViewGetVisible(void* wrapper);
bool ADBannerViewGetLoaded(void* wrapper);
bool ADBannerViewGetActionInProgress(void* wrapper);
void ADBannerViewCancelAction(void* wrapper);
// False when there is no error; otherwise the error's code and texts.
bool ADBannerViewGetError(void* wrapper, int* code, MonoString** description, MonoString** reason);
int ADBannerViewGetCurrentSizeIdentifier(void* wrapper);
void ADBannerViewSetCurrentSizeIdentifier(void* wrapper, int identifier);
MonoArray* ADBannerViewGetRequiredSizeIdentifiers(void* wrapper);
void ADBannerViewSetRequiredSizeIdentifiers(void* wrapper, MonoArray* identifiers);
void ADBannerViewGetSizeFromSizeIdentifier(int identifier, Vector2f* size);
void ADBannerViewGetPosition(void* wrapper, Vector2f* position);
void ADBannerViewSetPosition(void* wrapper, const Vector2f* position);
bool ADBannerViewGetAutoSize(void* wrapper);
void ADBannerViewSetAutoSize(void* wrapper, ManagedBoolean autoSize);
int ADBannerViewGetAutoPosition(void* wrapper);
void ADBannerViewSetAutoPosition(void* wrapper, int mode);

void* ADInterstitialAdInitWrapper();
void ADInterstitialAdDestroy(void* wrapper);
bool ADInterstitialAdGetLoaded(void* wrapper);
bool ADInterstitialAdGetActionInProgress(void* wrapper);
void ADInterstitialAdCancelAction(void* wrapper);
bool ADInterstitialAdGetVisible(void* wrapper);
bool ADInterstitialAdPresent(void* wrapper);
bool ADInterstitialAdGetError(void* wrapper, int* code, MonoString** description, MonoString** reason);
