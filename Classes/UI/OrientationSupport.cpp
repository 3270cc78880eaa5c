#include "Classes/UI/OrientationSupport.h"

#include "Classes/Vezer/DisplayManager.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/VezerAppController.h"
#include "Classes/Vezer/ShellState.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformScreen.h"
#include "Platform/PlatformViewController.h"
#include "Runtime/GfxDevice/ScreenManager.h"

namespace
{
int g_CurrentOrientation = 0;
int g_MovieOrientation = 0;
bool g_OrientationMaskChanged = false;

int RequestedOrientation()
{
    const ScreenManager* screenManager = GetScreenManagerPtr();
    return screenManager != nullptr ? screenManager->GetRequestedOrientation() : 0;
}

bool IsAllowed(int bit)
{
    const ScreenManager* screenManager = GetScreenManagerPtr();
    return screenManager != nullptr && screenManager->IsOrientationAllowed(bit);
}
} // namespace

int NormalizeInterfaceOrientation(int orientation, int* maskBit)
{
    int o = 1, bit = 1;
    if (orientation == 3)
        o = 3, bit = 4;
    else if (orientation == 4)
        o = 4, bit = 8;
    else if (orientation == 2)
        o = 2, bit = 2;
    if (maskBit != nullptr)
        *maskBit = bit;
    return o;
}

int ClampStatusBarOrientation(int orientation) { return orientation >= 1 && orientation <= 4 ? orientation : 1; }

PlatformAffineTransform OrientationTransform(int orientation)
{
    const float pi = 3.14159265358979f;
    switch (orientation)
    {
        case 2: return PlatformAffineTransform::MakeRotation(pi);
        case 3: return PlatformAffineTransform::MakeRotation(pi * 0.5f);
        case 4: return PlatformAffineTransform::MakeRotation(-pi * 0.5f);
        default: return PlatformAffineTransform::Identity();
    }
}

Rectf OrientedScreenBounds(int orientation)
{
    const Rectf bounds = PlatformScreen::Main()->GetBounds();
    if (orientation == 3 || orientation == 4)
        return Rectf(bounds.y, bounds.x, bounds.height, bounds.width);
    return bounds;
}

void ApplyViewOrientation(PlatformView* view, int orientation)
{
    if (view == nullptr)
        return;
    view->SetTransform(OrientationTransform(orientation));
    view->SetBounds(OrientedScreenBounds(orientation));
}

int GetShellOrientation() { return g_CurrentOrientation; }
void MarkOrientationChanged() { g_OrientationMaskChanged = true; }
bool IsOrientationMaskChanged() { return g_OrientationMaskChanged; }
void SetMovieOrientation(int orientation) { g_MovieOrientation = orientation; }
int GetMovieOrientation() { return g_MovieOrientation; }

void ApplyControllerOrientation(PlatformViewController* controller)
{
    if (controller == nullptr)
        return;
    g_CurrentOrientation = NormalizeInterfaceOrientation(controller->GetInterfaceOrientation());
    if (ScreenManager* screenManager = GetScreenManagerPtr())
        screenManager->SetScreenOrientation(g_CurrentOrientation);
    ForceOrientation(g_CurrentOrientation);
}

void ForceOrientation(int orientation)
{
    // No GL work may be pending while the views change.
    if (IsShellEngineStarted())
        FinishGraphicsRendering();
    PlatformApplication& application = PlatformApplication::Shared();
    application.BeginTransaction();
    // A forced rotation hides the keyboard's input and lays the keyboard out again afterwards.
    KeyboardDelegate::StartReorientation();
    // The application controller turns its game view; without one the main display's view turns.
    if (VezerAppController* controller = GetAppController())
        controller->OnForcedOrientation(orientation);
    else
        TurnMainDisplayView(orientation);
    application.SetStatusBarOrientation(ClampStatusBarOrientation(orientation));
    application.CommitTransaction();
    application.BeginTransaction();
    KeyboardDelegate::FinishReorientation();
    application.CommitTransaction();
    g_CurrentOrientation = orientation;
}

void ApplyRequestedOrientation()
{
    const int requested = RequestedOrientation();
    if (requested == 5)
    {
        if (GetShellRuntimeFlags().ios50OrNewer && g_OrientationMaskChanged)
            PlatformApplication::Shared().AttemptRotationToDeviceOrientation();
        g_OrientationMaskChanged = false;
    }
    if (g_MovieOrientation != 0)
    {
        if (g_MovieOrientation != g_CurrentOrientation)
            ForceOrientation(g_MovieOrientation);
        g_MovieOrientation = 0;
        return;
    }
    if (requested != 5 && requested != g_CurrentOrientation)
        ForceOrientation(requested);
}

float GetMainScreenScale() { return PlatformScreen::Main()->GetScale(); }

void SetContentScaleFromScreen(PlatformView* view)
{
    if (view != nullptr)
        view->SetContentScaleFactor(GetMainScreenScale());
}

bool VezerShouldAutorotateToInterfaceOrientation(int orientation)
{
    int bit = 0;
    const int o = NormalizeInterfaceOrientation(orientation, &bit);
    const int requested = RequestedOrientation();
    if (requested == 5)
        return IsAllowed(bit);
    return o == requested;
}

unsigned VezerSupportedInterfaceOrientations()
{
    const int requested = RequestedOrientation();
    if (requested == 5)
    {
        unsigned mask = 0;
        if (IsAllowed(ScreenManager::kAutorotateToPortrait))
            mask |= 1u << 1;
        if (IsAllowed(ScreenManager::kAutorotateToPortraitUpsideDown))
            mask |= 1u << 2;
        if (IsAllowed(ScreenManager::kAutorotateToLandscapeLeft))
            mask |= 1u << 3;
        if (IsAllowed(ScreenManager::kAutorotateToLandscapeRight))
            mask |= 1u << 4;
        return mask;
    }
    if (requested >= 1 && requested <= 4)
        return 1u << requested;
    return 2u;
}

bool VezerShouldAutorotate() { return RequestedOrientation() == 5; }

void TurnMainDisplayView(int orientation)
{
    if (!DisplayManager::Exists())
        return;
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    if (main == nullptr || main->GetView() == nullptr)
        return;
    ApplyViewOrientation(main->GetView(), orientation);
    main->GetView()->LayoutSubviews();
}

void ResetOrientationState()
{
    g_CurrentOrientation = 0;
    g_MovieOrientation = 0;
    g_OrientationMaskChanged = false;
}
