#pragma once

// A view controller: owns the answers to the rotation questions and hears about rotations. The
// application (PlatformApplication) asks the root controller of each window when the device turns
// and, when it agrees, rotates its interface orientation and sends the will/did pair.
//
// Interface orientations: 1 portrait, 2 portrait upside down, 3 landscape right (home button on
// the right; the device held landscape-left), 4 landscape left. The orientation mask has bit
// 1 << orientation for each (2, 4, 8, 16).

class PlatformView;

class PlatformViewController
{
public:
    PlatformViewController();
    virtual ~PlatformViewController() = default;
    PlatformViewController(const PlatformViewController&) = delete;
    PlatformViewController& operator=(const PlatformViewController&) = delete;

    // The view is not owned.
    PlatformView* GetView() const { return m_View; }
    void SetView(PlatformView* view) { m_View = view; }
    bool GetWantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool value) { m_WantsFullScreenLayout = value; }

    // The interface orientation the controller shows: the application's status-bar orientation
    // when it was made, then every rotation it accepted.
    int GetInterfaceOrientation() const { return m_InterfaceOrientation; }
    void SetInterfaceOrientation(int orientation) { m_InterfaceOrientation = orientation; }

    // The rotation questions of the older system (one per orientation) and of the newer one (a
    // mask and a yes/no); which one the application asks depends on the system version it emulates.
    virtual bool ShouldAutorotateToInterfaceOrientation(int orientation) { return orientation == 1; }
    virtual unsigned SupportedInterfaceOrientations() { return 2u | 8u | 16u; }
    virtual bool ShouldAutorotate() { return true; }

    virtual void WillRotateToInterfaceOrientation(int orientation, double duration) {}
    virtual void DidRotateFromInterfaceOrientation(int fromOrientation) {}
    virtual void ViewDidDisappear(bool animated) {}

private:
    PlatformView* m_View = nullptr;
    int m_InterfaceOrientation = 0;
    bool m_WantsFullScreenLayout = false;
};
