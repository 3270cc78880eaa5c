#include "Classes/UI/VezerViewController.h"

#include "Classes/UI/OrientationSupport.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/ShellState.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformNotifications.h"


namespace
{
bool g_DefaultMethodsAdded = false;
bool g_VideoMethodsAdded = false;
} // namespace

void AddRotationMethods(RotationMethods& methods)
{
    if (!GetShellRuntimeFlags().ios60OrNewer)
        methods.shouldAutorotateToInterfaceOrientation = true;
    methods.supportedInterfaceOrientations = true;
    methods.shouldAutorotate = true;
}

void VezerViewControllerBase::WillRotateToInterfaceOrientation(int orientation, double duration)
{
    PlatformApplication::Shared().SetAnimationsEnabled(UseOSAutorotation());
    if (m_VezerView != nullptr)
        m_VezerView->WillRotateTo(NormalizeInterfaceOrientation(orientation));
    PlatformNotificationCenter::Default().Post(kVezerViewWillRotate, this);
}

void VezerViewControllerBase::DidRotateFromInterfaceOrientation(int fromOrientation)
{
    PlatformNotificationCenter::Default().Post(kVezerViewDidRotate, this);
    if (GetView() != nullptr)
        GetView()->LayoutSubviews();
    if (m_VezerView != nullptr)
        m_VezerView->DidRotate();
    PlatformApplication::Shared().SetAnimationsEnabled(true);
}

RotationMethods& VezerDefaultViewController::AddedMethods()
{
    static RotationMethods methods = {};
    return methods;
}

bool VezerDefaultViewController::ShouldAutorotateToInterfaceOrientation(int orientation)
{
    return AddedMethods().shouldAutorotateToInterfaceOrientation
               ? VezerShouldAutorotateToInterfaceOrientation(orientation)
               : VezerViewControllerBase::ShouldAutorotateToInterfaceOrientation(orientation);
}

unsigned VezerDefaultViewController::SupportedInterfaceOrientations()
{
    return AddedMethods().supportedInterfaceOrientations ? VezerSupportedInterfaceOrientations()
                                                         : VezerViewControllerBase::SupportedInterfaceOrientations();
}

bool VezerDefaultViewController::ShouldAutorotate()
{
    return AddedMethods().shouldAutorotate ? VezerShouldAutorotate() : VezerViewControllerBase::ShouldAutorotate();
}

RotationMethods& VezerVideoViewController::AddedMethods()
{
    static RotationMethods methods = {};
    return methods;
}

void VezerVideoViewController::Initialize()
{
    if (g_VideoMethodsAdded)
        return;
    AddRotationMethods(AddedMethods());
    g_VideoMethodsAdded = true;
}

bool VezerVideoViewController::ShouldAutorotateToInterfaceOrientation(int orientation)
{
    return AddedMethods().shouldAutorotateToInterfaceOrientation
               ? VezerShouldAutorotateToInterfaceOrientation(orientation)
               : PlatformViewController::ShouldAutorotateToInterfaceOrientation(orientation);
}

unsigned VezerVideoViewController::SupportedInterfaceOrientations()
{
    return AddedMethods().supportedInterfaceOrientations ? VezerSupportedInterfaceOrientations()
                                                         : PlatformViewController::SupportedInterfaceOrientations();
}

bool VezerVideoViewController::ShouldAutorotate()
{
    return AddedMethods().shouldAutorotate ? VezerShouldAutorotate() : PlatformViewController::ShouldAutorotate();
}

void VezerVideoViewController::DidRotateFromInterfaceOrientation(int fromOrientation)
{
    SetMovieOrientation(NormalizeInterfaceOrientation(GetInterfaceOrientation()));
}

void VezerVideoViewController::ViewDidDisappear(bool animated) { SetEnginePaused(false); }

void AddDefaultControllerRotationMethods()
{
    if (g_DefaultMethodsAdded)
        return;
    AddRotationMethods(VezerDefaultViewController::AddedMethods());
    g_DefaultMethodsAdded = true;
}

void ResetRotationMethods()
{
    VezerDefaultViewController::AddedMethods() = RotationMethods{};
    VezerVideoViewController::AddedMethods() = RotationMethods{};
    g_DefaultMethodsAdded = false;
    g_VideoMethodsAdded = false;
}
