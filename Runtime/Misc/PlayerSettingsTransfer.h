#pragma once

#include <cstdint>

#include "Runtime/Serialize/SerializeUtility.h"

// The stored record of the player settings (manager slot 0), walked the same way by all four
// transfer kinds: 56 fields, no fields of the global-manager base, type-tree version 2. Settings is
// the player settings class: the walk reads and writes its m_ fields in the record's order.
//
//     template<class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
//     {
//         TransferPlayerSettingsRecord(*this, transfer);
//     }
//
// The old target-resolution values are converted right after that field in every kind (2 -> 0,
// 1 -> 6). "cursorHotspot" and its children carry meta flag 0x200000; every other field 0.

// Meta flag of the cursor hot spot's nodes.
constexpr uint32_t kPlayerSettingsHotspotFlags = 0x200000;

namespace PlayerSettingsTransferDetail
{
// A structure of plain fields as one node of its type name (with its children) in the type-tree
// kind, and as its fields alone in the stream kinds; it holds no object references.
template<class TransferFunction, class Fields>
void TransferStructure(TransferFunction& transfer, const void* address, const char* name, const char* typeName, uint32_t metaFlags, int version,
                       Fields fields)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, typeName, address, metaFlags);
        if (version != 1)
            transfer.SetVersion(version);
        fields();
        transfer.EndNode();
    }
    else if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        fields();
}
} // namespace PlayerSettingsTransferDetail

template<class Settings, class TransferFunction>
void TransferPlayerSettingsRecord(Settings& s, TransferFunction& transfer)
{
    using PlayerSettingsTransferDetail::TransferStructure;

    transfer.SetVersion(2);
    transfer.Transfer(s.m_AndroidProfiler, "AndroidProfiler");
    transfer.Align();
    transfer.Transfer(s.m_DefaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(s.m_TargetDevice, "targetDevice");
    transfer.Transfer(s.m_TargetGlesGraphics, "targetGlesGraphics");
    transfer.Transfer(s.m_TargetResolution, "targetResolution");
    s.m_TargetResolution = Settings::ConvertOldTargetResolution(s.m_TargetResolution);
    transfer.Transfer(s.m_AccelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(s.m_CompanyName, "companyName");
    transfer.Align();
    transfer.Transfer(s.m_ProductName, "productName");
    transfer.Align();
    // Named by its type string: the texture class need not be known here.
    transfer.TransferWithTypeString(s.m_DefaultCursor, "defaultCursor", "PPtr<Texture2D>");
    TransferStructure(transfer, &s.m_CursorHotspot, "cursorHotspot", "Vector2f", kPlayerSettingsHotspotFlags, 1, [&] {
        transfer.Transfer(s.m_CursorHotspot.x, "x");
        transfer.Transfer(s.m_CursorHotspot.y, "y");
    });
    transfer.Transfer(s.m_DefaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(s.m_DefaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(s.m_DefaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(s.m_DefaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(s.m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(s.m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(s.m_MTRendering, "m_MTRendering");
    transfer.Transfer(s.m_UseDX11, "m_UseDX11");
    transfer.Align();
    transfer.Transfer(s.m_IosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(s.m_AndroidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(s.m_DisplayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(s.m_AllowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(s.m_AllowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(s.m_AllowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(s.m_AllowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(s.m_UseOSAutorotation, "useOSAutorotation");
    transfer.Transfer(s.m_Use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(s.m_Use24BitDepthBuffer, "use24BitDepthBuffer");
    transfer.Align();
    // 17 single bytes, then 3 of padding.
    transfer.Transfer(s.m_DefaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(s.m_DefaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(s.m_RunInBackground, "runInBackground");
    transfer.Transfer(s.m_CaptureSingleScreen, "captureSingleScreen");
    transfer.Transfer(s.m_OverrideIPodMusic, "Override IPod Music");
    transfer.Transfer(s.m_PrepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(s.m_EnableHWStatistics, "enableHWStatistics");
    transfer.Transfer(s.m_UsePlayerLog, "usePlayerLog");
    transfer.Transfer(s.m_StripPhysics, "stripPhysics");
    transfer.Transfer(s.m_ForceSingleInstance, "forceSingleInstance");
    transfer.Transfer(s.m_ResizableWindow, "resizableWindow");
    transfer.Transfer(s.m_Reserved, "reservedFlag");
    transfer.Transfer(s.m_GpuSkinning, "gpuSkinning");
    transfer.Transfer(s.m_XboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(s.m_XboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(s.m_XboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(s.m_XboxEnableFitness, "xboxEnableFitness");
    transfer.Align();
    transfer.Transfer(s.m_MacFullscreenMode, "macFullscreenMode");
    transfer.Transfer(s.m_XboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(s.m_XboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Align();
    transfer.Transfer(s.m_WiiHio2Usage, "wiiHio2Usage");
    transfer.Transfer(s.m_WiiLoadingScreenRectPlacement, "wiiLoadingScreenRectPlacement");
    TransferStructure(transfer, &s.m_WiiLoadingScreenBackground, "wiiLoadingScreenBackground", "ColorRGBA", 0, 1, [&] {
        transfer.Transfer(s.m_WiiLoadingScreenBackground.r, "r");
        transfer.Transfer(s.m_WiiLoadingScreenBackground.g, "g");
        transfer.Transfer(s.m_WiiLoadingScreenBackground.b, "b");
        transfer.Transfer(s.m_WiiLoadingScreenBackground.a, "a");
    });
    transfer.Transfer(s.m_WiiLoadingScreenPeriod, "wiiLoadingScreenPeriod");
    transfer.Transfer(s.m_WiiLoadingScreenFileName, "wiiLoadingScreenFileName");
    transfer.Align();
    TransferStructure(transfer, &s.m_WiiLoadingScreenRect, "wiiLoadingScreenRect", "Rectf", 0, 2, [&] {
        transfer.Transfer(s.m_WiiLoadingScreenRect.x, "x");
        transfer.Transfer(s.m_WiiLoadingScreenRect.y, "y");
        transfer.Transfer(s.m_WiiLoadingScreenRect.width, "width");
        transfer.Transfer(s.m_WiiLoadingScreenRect.height, "height");
    });
    TransferStructure(transfer, &s.m_SupportedAspectRatios, "m_SupportedAspectRatios", "AspectRatios", 0, 1, [&] {
        transfer.Transfer(s.m_SupportedAspectRatios.m_4_3, "4:3");
        transfer.Transfer(s.m_SupportedAspectRatios.m_5_4, "5:4");
        transfer.Transfer(s.m_SupportedAspectRatios.m_16_10, "16:10");
        transfer.Transfer(s.m_SupportedAspectRatios.m_16_9, "16:9");
        transfer.Transfer(s.m_SupportedAspectRatios.m_Others, "Others");
        transfer.Align();
    });
    transfer.Transfer(s.m_IPhoneBundleIdentifier, "iPhoneBundleIdentifier");
    transfer.Align();
}
