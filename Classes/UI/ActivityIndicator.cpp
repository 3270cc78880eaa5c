/*
 * Keeps a single loading indicator and the view it sits in. Showing creates, attaches, centres and
 * starts it; hiding undoes this and frees it, so a later show can make a new one.
 */
#include "Classes/UI/ActivityIndicator.h"

#include "Classes/UI/OrientationSupport.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformInfoDictionary.h"

namespace
{
// Set and cleared together. The indicator is owned here, while the parent view is only borrowed
// and must outlive its use.
ActivityIndicator* g_Indicator = nullptr;
PlatformView* g_IndicatorParent = nullptr;
} // namespace

ActivityIndicator* ActivityIndicator::Instance() { return g_Indicator; }

void ActivityIndicator::LayoutSubviews()
{
    if (g_IndicatorParent == nullptr)
        return;
    const Rectf& bounds = g_IndicatorParent->GetBounds();
    // Bounds of 320 by 480 give the centre (160, 240).
    SetCenter(Vector2f(bounds.width / 2.0f, bounds.height / 2.0f));
}

void ShowActivityIndicator(PlatformView* view, int style)
{
    // A second request while one is shown keeps the first one's style and view.
    if (g_Indicator != nullptr || style < 0 || view == nullptr)
        return;
    g_Indicator = new ActivityIndicator(style);
    SetContentScaleFromScreen(g_Indicator);
    // Must be set before the layout below, which does nothing without a parent.
    g_IndicatorParent = view;
    view->AddSubview(g_Indicator);
    // The layout pass that follows adding a view.
    g_Indicator->LayoutSubviews();
    g_Indicator->StartAnimating();
}

void HideActivityIndicator()
{
    if (g_Indicator == nullptr)
        return;
    g_Indicator->StopAnimating();
    g_Indicator->RemoveFromSuperview();
    delete g_Indicator;
    g_Indicator = nullptr;
    g_IndicatorParent = nullptr;
}

void HandheldStartActivityIndicator()
{
    DisplayConnection* main = DisplayManager::Exists() ? DisplayManager::Instance().MainDisplay() : nullptr;
    ShowActivityIndicator(main != nullptr ? main->GetView() : nullptr, GetActivityIndicatorStyleSetting());
}

void HandheldStopActivityIndicator() { HideActivityIndicator(); }

int GetLaunchActivityIndicatorStyle()
{
    return PlatformInfoDictionary::Main().GetInt("Vezer_LoadingActivityIndicatorStyle", -1);
}
