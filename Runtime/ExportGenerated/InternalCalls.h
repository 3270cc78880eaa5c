#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

// Internal calls: native functions that managed members declared "extern" with the internal-call
// attribute reach by name. A name is the managed class's full name, "::", then the member name
// ("VezerEngine.Object::CompareBaseObjectsInternal"); struct arguments pass through members named
// "INTERNAL_CALL_...", struct results through "INTERNAL_get_..." and "INTERNAL_set_...".
//
// Each bindings file ends with its table: one row per member, managed name to native function,
// grouped by managed class. A native needs a declaration in the file's header only when other code
// calls it; a new internal call is its native and its row.

struct InternalCallEntry
{
    const char* name;
    const void* function;
};
typedef std::span<const InternalCallEntry> InternalCallTable;

#define VEZER_ICALL(function) reinterpret_cast<const void*>(&function)

// A struct argument made of floats (a vector, a quaternion), read one field at a time. Scripts
// often change one field just before passing the struct (v.x = ...; t.position = v;), and the
// runtime copies structs field by field: a wider load spanning such a narrower store cannot take
// its value from the store buffer and waits for the store to reach the cache.
template<class T>
inline T LoadManagedStruct(const T& value)
{
    static_assert(sizeof(T) % sizeof(float) == 0 && std::is_trivially_copyable_v<T>);
    T copy;
    for (size_t i = 0; i < sizeof(T) / sizeof(float); ++i)
    {
        float field = reinterpret_cast<const float*>(&value)[i];
        asm("" : "+x"(field));  // kept a 32-bit load: the compiler would merge neighbours
        reinterpret_cast<float*>(&copy)[i] = field;
    }
    return copy;
}

// Registers each entry with the runtime. Before the first call of any registered member.
void RegisterInternalCallTable(InternalCallTable table);

// The engine's tables, one per bindings file.
std::span<const InternalCallTable> GetKeptInternalCallTables();
// Registers the engine's tables; once, during the runtime start-up.
void RegisterKeptInternalCalls();
// What the runtime start-up calls: the engine's whole table (nothing is stripped in this player).
void RegisterStrippedInternalCalls();

// The tables of the bindings files (Runtime/ExportGenerated/<Name>Bindings.cpp).
extern const InternalCallTable kCoreLibraryInternalCalls;
extern const InternalCallTable kObjectInternalCalls;
extern const InternalCallTable kGameObjectInternalCalls;
extern const InternalCallTable kComponentInternalCalls;
extern const InternalCallTable kTransformInternalCalls;
extern const InternalCallTable kTransformStateInternalCalls;
extern const InternalCallTable kMonoBehaviourInternalCalls;
extern const InternalCallTable kCoroutineInternalCalls;
extern const InternalCallTable kScriptableObjectInternalCalls;
extern const InternalCallTable kResourcesInternalCalls;
extern const InternalCallTable kTextAssetInternalCalls;
extern const InternalCallTable kFontInternalCalls;
extern const InternalCallTable kTextMeshInternalCalls;
extern const InternalCallTable kGUIElementInternalCalls;
extern const InternalCallTable kApplicationInternalCalls;
extern const InternalCallTable kDebugInternalCalls;
extern const InternalCallTable kTimeInternalCalls;
extern const InternalCallTable kRandomInternalCalls;
extern const InternalCallTable kMatrix4x4InternalCalls;
extern const InternalCallTable kBoundsInternalCalls;
extern const InternalCallTable kMathfInternalCalls;
extern const InternalCallTable kVector3InternalCalls;
extern const InternalCallTable kQuaternionInternalCalls;
extern const InternalCallTable kRecordInternalCalls;
extern const InternalCallTable kEventInternalCalls;
extern const InternalCallTable kGUIStyleInternalCalls;
extern const InternalCallTable kGUIStyleStateInternalCalls;
extern const InternalCallTable kRectOffsetInternalCalls;
extern const InternalCallTable kGUISettingsInternalCalls;
extern const InternalCallTable kGUIClipInternalCalls;
extern const InternalCallTable kGUIInternalCalls;
extern const InternalCallTable kGUIUtilityInternalCalls;
extern const InternalCallTable kGUILayoutUtilityInternalCalls;
extern const InternalCallTable kGradientInternalCalls;
extern const InternalCallTable kAdInternalCalls;
extern const InternalCallTable kCrashReportInternalCalls;
extern const InternalCallTable kGameCenterInternalCalls;
extern const InternalCallTable kWWWInternalCalls;
extern const InternalCallTable kAssetBundleInternalCalls;
extern const InternalCallTable kCachingInternalCalls;
extern const InternalCallTable kNotificationInternalCalls;
extern const InternalCallTable kAsyncOperationInternalCalls;
extern const InternalCallTable kAssetBundleCreateRequestInternalCalls;
extern const InternalCallTable kLayerMaskInternalCalls;
extern const InternalCallTable kPlayerPrefsInternalCalls;
extern const InternalCallTable kSystemInfoInternalCalls;
extern const InternalCallTable kMeshInternalCalls;
extern const InternalCallTable kRendererInternalCalls;
extern const InternalCallTable kStaticBatchingUtilityInternalCalls;
extern const InternalCallTable kShaderInternalCalls;
extern const InternalCallTable kMaterialInternalCalls;
extern const InternalCallTable kMaterialPropertyBlockInternalCalls;
extern const InternalCallTable kComputeShaderInternalCalls;
extern const InternalCallTable kComputeBufferInternalCalls;
extern const InternalCallTable kProceduralMaterialInternalCalls;
extern const InternalCallTable kLineRendererInternalCalls;
extern const InternalCallTable kLODGroupInternalCalls;
extern const InternalCallTable kTextureInternalCalls;
extern const InternalCallTable kTexture2DInternalCalls;
extern const InternalCallTable kCubemapInternalCalls;
extern const InternalCallTable kTexture3DInternalCalls;
extern const InternalCallTable kRenderTextureInternalCalls;
extern const InternalCallTable kQualitySettingsInternalCalls;
extern const InternalCallTable kCameraInternalCalls;
extern const InternalCallTable kGLInternalCalls;
extern const InternalCallTable kGizmosInternalCalls;
extern const InternalCallTable kGeometryUtilityInternalCalls;
extern const InternalCallTable kGraphicsInternalCalls;
extern const InternalCallTable kScreenInternalCalls;
extern const InternalCallTable kDisplayInternalCalls;
extern const InternalCallTable kLightInternalCalls;
extern const InternalCallTable kAnimationCurveInternalCalls;
extern const InternalCallTable kAnimationInternalCalls;
extern const InternalCallTable kRenderSettingsInternalCalls;
extern const InternalCallTable kLightmapSettingsInternalCalls;
extern const InternalCallTable kOcclusionAreaInternalCalls;
extern const InternalCallTable kOcclusionPortalInternalCalls;
extern const InternalCallTable kProjectorInternalCalls;
extern const InternalCallTable kAudioInternalCalls;
extern const InternalCallTable kAudioFilterInternalCalls;
extern const InternalCallTable kLensFlareInternalCalls;
extern const InternalCallTable kNetworkViewInternalCalls;
extern const InternalCallTable kNetworkInternalCalls;
extern const InternalCallTable kMasterServerInternalCalls;
extern const InternalCallTable kBitStreamInternalCalls;
extern const InternalCallTable kNetworkPlayerInternalCalls;
extern const InternalCallTable kSkinnedMeshRendererInternalCalls;
extern const InternalCallTable kWebCamTextureInternalCalls;
extern const InternalCallTable kInputInternalCalls;
extern const InternalCallTable kGyroscopeInternalCalls;
extern const InternalCallTable kCompassInternalCalls;
extern const InternalCallTable kLocationServiceInternalCalls;
extern const InternalCallTable kProfilerInternalCalls;
extern const InternalCallTable kCursorInternalCalls;
extern const InternalCallTable kHandheldInternalCalls;
extern const InternalCallTable kTouchScreenKeyboardInternalCalls;
extern const InternalCallTable kiPhoneInternalCalls;
extern const InternalCallTable kiPhoneSettingsInternalCalls;
extern const InternalCallTable kiPhoneInputInternalCalls;
extern const InternalCallTable kPhysicsInternalCalls;
extern const InternalCallTable kColliderInternalCalls;
extern const InternalCallTable kJointInternalCalls;
extern const InternalCallTable kCharacterControllerInternalCalls;
extern const InternalCallTable kAnimatorInternalCalls;
extern const InternalCallTable kAvatarInternalCalls;
extern const InternalCallTable kWheelColliderInternalCalls;
extern const InternalCallTable kClothInternalCalls;
extern const InternalCallTable kPhysicMaterialInternalCalls;
extern const InternalCallTable kRigidbodyInternalCalls;
extern const InternalCallTable kParticleSystemInternalCalls;
extern const InternalCallTable kLegacyParticleInternalCalls;
extern const InternalCallTable kNavMeshInternalCalls;
extern const InternalCallTable kWindZoneInternalCalls;
extern const InternalCallTable kTerrainDataInternalCalls;
extern const InternalCallTable kTerrainRendererInternalCalls;
extern const InternalCallTable kTreeRendererInternalCalls;
extern const InternalCallTable kDetailRendererInternalCalls;
