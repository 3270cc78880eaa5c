/*
 * Gathers the internal-call tables of the binding sources into one list and registers their
 * entries with the Mono runtime. Each table pairs managed method names with native functions, and
 * the list is the single place where a table is made known, so a new one must be added here or its
 * calls stay unbound. Registration walks the list table by table and entry by entry, keeping no
 * record of what it has done. Other code can read the same list through a span.
 */
#include "Runtime/ExportGenerated/InternalCalls.h"

#include "Runtime/Mono/MonoIncludes.h"

namespace
{
// The order does not matter: no name is in two tables.
const InternalCallTable kKeptInternalCallTables[] = {
    kCoreLibraryInternalCalls,
    kObjectInternalCalls,
    kGameObjectInternalCalls,
    kComponentInternalCalls,
    kTransformInternalCalls,
    kTransformStateInternalCalls,
    kMonoBehaviourInternalCalls,
    kCoroutineInternalCalls,
    kScriptableObjectInternalCalls,
    kResourcesInternalCalls,
    kTextAssetInternalCalls,
    kFontInternalCalls,
    kTextMeshInternalCalls,
    kGUIElementInternalCalls,
    kApplicationInternalCalls,
    kDebugInternalCalls,
    kTimeInternalCalls,
    kRandomInternalCalls,
    kMatrix4x4InternalCalls,
    kBoundsInternalCalls,
    kMathfInternalCalls,
    kVector3InternalCalls,
    kQuaternionInternalCalls,
    kRecordInternalCalls,
    kEventInternalCalls,
    kGUIStyleInternalCalls,
    kGUIStyleStateInternalCalls,
    kRectOffsetInternalCalls,
    kGUISettingsInternalCalls,
    kGUIClipInternalCalls,
    kGUIInternalCalls,
    kGUIUtilityInternalCalls,
    kGUILayoutUtilityInternalCalls,
    kGradientInternalCalls,
    kAdInternalCalls,
    kCrashReportInternalCalls,
    kGameCenterInternalCalls,
    kWWWInternalCalls,
    kAssetBundleInternalCalls,
    kCachingInternalCalls,
    kNotificationInternalCalls,
    kAsyncOperationInternalCalls,
    kAssetBundleCreateRequestInternalCalls,
    kLayerMaskInternalCalls,
    kPlayerPrefsInternalCalls,
    kSystemInfoInternalCalls,
    kMeshInternalCalls,
    kRendererInternalCalls,
    kStaticBatchingUtilityInternalCalls,
    kShaderInternalCalls,
    kMaterialInternalCalls,
    kMaterialPropertyBlockInternalCalls,
    kComputeShaderInternalCalls,
    kComputeBufferInternalCalls,
    kProceduralMaterialInternalCalls,
    kLineRendererInternalCalls,
    kLODGroupInternalCalls,
    kTextureInternalCalls,
    kTexture2DInternalCalls,
    kCubemapInternalCalls,
    kTexture3DInternalCalls,
    kRenderTextureInternalCalls,
    kQualitySettingsInternalCalls,
    kCameraInternalCalls,
    kGLInternalCalls,
    kGizmosInternalCalls,
    kGeometryUtilityInternalCalls,
    kGraphicsInternalCalls,
    kScreenInternalCalls,
    kDisplayInternalCalls,
    kLightInternalCalls,
    kAnimationCurveInternalCalls,
    kAnimationInternalCalls,
    kRenderSettingsInternalCalls,
    kLightmapSettingsInternalCalls,
    kOcclusionAreaInternalCalls,
    kOcclusionPortalInternalCalls,
    kProjectorInternalCalls,
    kAudioInternalCalls,
    kAudioFilterInternalCalls,
    kLensFlareInternalCalls,
    kNetworkViewInternalCalls,
    kNetworkInternalCalls,
    kMasterServerInternalCalls,
    kBitStreamInternalCalls,
    kNetworkPlayerInternalCalls,
    kSkinnedMeshRendererInternalCalls,
    kWebCamTextureInternalCalls,
    kInputInternalCalls,
    kGyroscopeInternalCalls,
    kCompassInternalCalls,
    kLocationServiceInternalCalls,
    kProfilerInternalCalls,
    kCursorInternalCalls,
    kHandheldInternalCalls,
    kTouchScreenKeyboardInternalCalls,
    kiPhoneInternalCalls,
    kiPhoneSettingsInternalCalls,
    kiPhoneInputInternalCalls,
    kPhysicsInternalCalls,
    kColliderInternalCalls,
    kJointInternalCalls,
    kCharacterControllerInternalCalls,
    kAnimatorInternalCalls,
    kAvatarInternalCalls,
    kWheelColliderInternalCalls,
    kClothInternalCalls,
    kPhysicMaterialInternalCalls,
    kRigidbodyInternalCalls,
    kParticleSystemInternalCalls,
    kLegacyParticleInternalCalls,
    kNavMeshInternalCalls,
    kWindZoneInternalCalls,
    kTerrainDataInternalCalls,
    kTerrainRendererInternalCalls,
    kTreeRendererInternalCalls,
    kDetailRendererInternalCalls,
};
} // namespace

// Can also be used for a table outside the kept list. Functions registered this way work directly
// on managed object pointers, and one that blocks for long does so while the runtime still counts
// its thread as running managed code. Keep that in mind before adding an entry that waits on
// something.
void RegisterInternalCallTable(InternalCallTable table)
{
    // Raw: the calls run as the managed code that made them, without the runtime's switch into and
    // out of its blocking state around each one. The bindings read and make managed objects and so
    // belong to the running state anyway, and the runtime suspends threads by signal
    // (MonoSelectThreadSuspendPolicy), which needs no such switch to stop a thread in a call.
    for (const InternalCallEntry& entry : table)
        mono_dangerous_add_raw_internal_call(entry.name, entry.function);
}

// The span views the static array without copying it, so it stays valid for the life of the
// program and the caller has nothing to free.
std::span<const InternalCallTable> GetKeptInternalCallTables() { return kKeptInternalCallTables; }

// Must run before managed code makes its first call to one of these methods, because the runtime
// resolves a call by looking up its registered name.
void RegisterKeptInternalCalls()
{
    for (const InternalCallTable& table : kKeptInternalCallTables)
        RegisterInternalCallTable(table);
}

// Registers the full kept list, exactly as RegisterKeptInternalCalls does, so start-up needs only
// one of the two. Calling both would add every entry a second time with the same function.
void RegisterStrippedInternalCalls() { RegisterKeptInternalCalls(); }
