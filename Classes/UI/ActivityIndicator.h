#pragma once

// The loading activity indicator: one at most, centred in the view it was added to. Styles are
// the platform's (0 large white, 1 white, 2 grey); a negative style shows none.

#include "Platform/PlatformView.h"

class ActivityIndicator : public PlatformActivityIndicatorView
{
public:
    explicit ActivityIndicator(int style) : PlatformActivityIndicatorView(style) {}
    // The indicator while shown, else null.
    static ActivityIndicator* Instance();
    // Centres itself in the view it was added to.
    void LayoutSubviews() override;
};

// Nothing when an indicator exists or the style is negative; else a new indicator of the style at
// the screen's scale, added to the view, laid out and animating.
void ShowActivityIndicator(PlatformView* view, int style);
// Stops, removes and frees the indicator, when there is one.
void HideActivityIndicator();

// The natives of the script's handheld class: start on the main display's view with the player
// setting's style, and stop.
void HandheldStartActivityIndicator();
void HandheldStopActivityIndicator();

// The launch-time style: the information setting "Vezer_LoadingActivityIndicatorStyle" as an
// integer, -1 when absent.
int GetLaunchActivityIndicatorStyle();
