/*
 * Copies the status-bar orientation once; later changes must come through SetInterfaceOrientation.
 */
#include "Platform/PlatformViewController.h"

#include "Platform/PlatformApplication.h"

PlatformViewController::PlatformViewController()
    : m_InterfaceOrientation(PlatformApplication::Shared().GetStatusBarOrientation())
{
}
