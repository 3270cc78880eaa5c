#include <cstddef>
#include <string>
#include <vector>

#include "Runtime/Input/DeviceInput.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/ExportGenerated/AnimatorBindings.h"
#include "Runtime/ExportGenerated/GraphicsBindings.h"
#include "Runtime/ExportGenerated/GUIStyleBindings.h"
#include "Runtime/ExportGenerated/LODGroupBindings.h"
#include "Runtime/ExportGenerated/MeshBindings.h"
#include "Runtime/ExportGenerated/PhysicsBindings.h"
#include "Runtime/ExportGenerated/RenderTextureBindings.h"
#include "Runtime/ExportGenerated/TouchScreenKeyboardBindings.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/ExportGenerated/WheelColliderBindings.h"
#include "Runtime/Terrain/TreeInstance.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/GfxDevice/BoneInfluence.h"
#include "Runtime/Graphics/Gradient.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedLayout.h"

#include <mono/metadata/attrdefs.h>

// The math value types go to the natives by pointer and are read as the engine's structs: the
// engine's sizes are fixed here, and the test below holds the runtime's layout of each managed
// type to them, field by field.
static_assert(sizeof(Vector2f) == 8 && sizeof(Vector3f) == 12 && sizeof(Vector4f) == 16 && sizeof(Quaternionf) == 16);
static_assert(sizeof(ColorRGBAf) == 16 && sizeof(ColorRGBA32) == 4 && sizeof(Rectf) == 16 && sizeof(Matrix4x4f) == 64);
static_assert(sizeof(AABB) == 24 && sizeof(Ray) == 24 && sizeof(Plane) == 16);
// The input records scripts receive by value.
static_assert(sizeof(ScriptingRenderBuffer) == 16);
static_assert(sizeof(ScriptingDrawMeshTRArguments) == 44 && sizeof(ScriptingDrawMeshMatrixArguments) == 80);
static_assert(sizeof(Touch) == 32 && sizeof(AccelerationEvent) == 16 && sizeof(LocationInfo) == 32);

namespace
{
struct FieldAt
{
    const char* name;
    size_t offset;
};

struct ValueLayout
{
    const char* managedClass;
    size_t size;
    std::vector<FieldAt> fields;
};

std::vector<ValueLayout> EngineLayouts()
{
    std::vector<FieldAt> matrix;
    static const char* const kMatrixFields[16] = {"e00", "e10", "e20", "e30", "e01", "e11", "e21", "e31",
                                                  "e02", "e12", "e22", "e32", "e03", "e13", "e23", "e33"};
    for (int i = 0; i < 16; ++i)
        matrix.push_back({kMatrixFields[i], offsetof(Matrix4x4f, m_Data) + sizeof(float) * size_t(i)});
    return {
        {"Vector2", sizeof(Vector2f), {{"x", offsetof(Vector2f, x)}, {"y", offsetof(Vector2f, y)}}},
        {"Vector3", sizeof(Vector3f), {{"x", offsetof(Vector3f, x)}, {"y", offsetof(Vector3f, y)}, {"z", offsetof(Vector3f, z)}}},
        {"Vector4", sizeof(Vector4f),
         {{"x", offsetof(Vector4f, x)}, {"y", offsetof(Vector4f, y)}, {"z", offsetof(Vector4f, z)}, {"w", offsetof(Vector4f, w)}}},
        {"Quaternion", sizeof(Quaternionf),
         {{"x", offsetof(Quaternionf, x)}, {"y", offsetof(Quaternionf, y)}, {"z", offsetof(Quaternionf, z)}, {"w", offsetof(Quaternionf, w)}}},
        {"Color", sizeof(ColorRGBAf),
         {{"r", offsetof(ColorRGBAf, r)}, {"g", offsetof(ColorRGBAf, g)}, {"b", offsetof(ColorRGBAf, b)}, {"a", offsetof(ColorRGBAf, a)}}},
        {"Color32", sizeof(ColorRGBA32),
         {{"r", offsetof(ColorRGBA32, r)}, {"g", offsetof(ColorRGBA32, g)}, {"b", offsetof(ColorRGBA32, b)}, {"a", offsetof(ColorRGBA32, a)}}},
        {"Rect", sizeof(Rectf),
         {{"m_XMin", offsetof(Rectf, x)}, {"m_YMin", offsetof(Rectf, y)}, {"m_Width", offsetof(Rectf, width)}, {"m_Height", offsetof(Rectf, height)}}},
        {"Matrix4x4", sizeof(Matrix4x4f), matrix},
        {"Bounds", sizeof(AABB), {{"m_Center", offsetof(AABB, m_Center)}, {"m_Extents", offsetof(AABB, m_Extent)}}},
        {"Ray", sizeof(Ray), {{"m_Origin", offsetof(Ray, m_Origin)}, {"m_Direction", offsetof(Ray, m_Direction)}}},
        {"Plane", sizeof(Plane), {{"m_Normal", offsetof(Plane, m_Normal)}, {"m_Distance", offsetof(Plane, m_Distance)}}},
        // The engine passes layer masks as one 32-bit word.
        {"LayerMask", sizeof(int32_t), {{"m_Mask", 0}}},
        {"Touch", sizeof(Touch),
         {{"m_FingerId", offsetof(Touch, fingerId)}, {"m_Position", offsetof(Touch, position)}, {"m_PositionDelta", offsetof(Touch, deltaPosition)},
          {"m_TimeDelta", offsetof(Touch, deltaTime)}, {"m_TapCount", offsetof(Touch, tapCount)}, {"m_Phase", offsetof(Touch, phase)}}},
        {"AccelerationEvent", sizeof(AccelerationEvent),
         {{"m_Acceleration", offsetof(AccelerationEvent, acceleration)}, {"m_TimeDelta", offsetof(AccelerationEvent, deltaTime)}}},
        {"iPhoneTouch", sizeof(Touch),
         {{"m_FingerId", offsetof(Touch, fingerId)}, {"m_Position", offsetof(Touch, position)}, {"m_PositionDelta", offsetof(Touch, deltaPosition)},
          {"m_TimeDelta", offsetof(Touch, deltaTime)}, {"m_TapCount", offsetof(Touch, tapCount)}, {"m_Phase", offsetof(Touch, phase)}}},
        {"iPhoneAccelerationEvent", sizeof(AccelerationEvent),
         {{"m_Acceleration", offsetof(AccelerationEvent, acceleration)}, {"m_TimeDelta", offsetof(AccelerationEvent, deltaTime)}}},
        {"LocationInfo", sizeof(LocationInfo),
         {{"m_Timestamp", offsetof(LocationInfo, timestamp)}, {"m_Latitude", offsetof(LocationInfo, latitude)},
          {"m_Longitude", offsetof(LocationInfo, longitude)}, {"m_Altitude", offsetof(LocationInfo, altitude)},
          {"m_HorizontalAccuracy", offsetof(LocationInfo, horizontalAccuracy)}, {"m_VerticalAccuracy", offsetof(LocationInfo, verticalAccuracy)}}},
        {"TouchScreenKeyboard_InternalConstructorHelperArguments", sizeof(TouchScreenKeyboardArguments),
         {{"keyboardType", offsetof(TouchScreenKeyboardArguments, keyboardType)},
          {"autocorrection", offsetof(TouchScreenKeyboardArguments, autocorrection)},
          {"multiline", offsetof(TouchScreenKeyboardArguments, multiline)},
          {"secure", offsetof(TouchScreenKeyboardArguments, secure)},
          {"alert", offsetof(TouchScreenKeyboardArguments, alert)}}},
        // Records holding references grow on this host: a string is a pointer, the words keep
        // their order, padding follows the fifth word.
        {"iPhoneKeyboard_InternalConstructorHelperArguments", sizeof(iPhoneKeyboardArgumentBytes),
         {{"text", 0}, {"keyboardType", 8}, {"autocorrection", 12}, {"multiline", 16}, {"secure", 20}, {"alert", 24}, {"textPlaceholder", 32}}},
        {"CacheIndex", 16, {{"name", 0}, {"bytesUsed", 8}, {"expires", 12}}},
        // The rendering records: skin weights, combine inputs, gradient keys, and a detail level
        // holding one array reference.
        {"BoneWeight", sizeof(BoneInfluence),
         {{"m_Weight0", offsetof(BoneInfluence, weight)}, {"m_Weight1", offsetof(BoneInfluence, weight) + 4},
          {"m_Weight2", offsetof(BoneInfluence, weight) + 8}, {"m_Weight3", offsetof(BoneInfluence, weight) + 12},
          {"m_BoneIndex0", offsetof(BoneInfluence, boneIndex)}, {"m_BoneIndex1", offsetof(BoneInfluence, boneIndex) + 4},
          {"m_BoneIndex2", offsetof(BoneInfluence, boneIndex) + 8}, {"m_BoneIndex3", offsetof(BoneInfluence, boneIndex) + 12}}},
        {"CombineInstance", sizeof(ManagedCombineInstance),
         {{"m_MeshInstanceID", offsetof(ManagedCombineInstance, meshInstanceID)},
          {"m_SubMeshIndex", offsetof(ManagedCombineInstance, subMeshIndex)},
          {"m_Transform", offsetof(ManagedCombineInstance, transform)}}},
        {"GradientColorKey", sizeof(Gradient::ColorKey), {{"color", offsetof(Gradient::ColorKey, r)}, {"time", offsetof(Gradient::ColorKey, time)}}},
        {"GradientAlphaKey", sizeof(Gradient::AlphaKey), {{"alpha", offsetof(Gradient::AlphaKey, alpha)}, {"time", offsetof(Gradient::AlphaKey, time)}}},
        {"LOD", sizeof(ManagedLOD),
         {{"screenRelativeHeight", offsetof(ManagedLOD, screenRelativeHeight)}, {"renderers", offsetof(ManagedLOD, renderers)}}},
        // The queued mesh draws' arguments hold no reference: 44 and 80 bytes on every host.
        {"Internal_DrawMeshTRArguments", sizeof(ScriptingDrawMeshTRArguments),
         {{"layer", offsetof(ScriptingDrawMeshTRArguments, layer)},
          {"submeshIndex", offsetof(ScriptingDrawMeshTRArguments, submeshIndex)},
          {"rotation", offsetof(ScriptingDrawMeshTRArguments, rotation)},
          {"position", offsetof(ScriptingDrawMeshTRArguments, position)},
          {"castShadows", offsetof(ScriptingDrawMeshTRArguments, castShadows)},
          {"receiveShadows", offsetof(ScriptingDrawMeshTRArguments, receiveShadows)}}},
        {"Internal_DrawMeshMatrixArguments", sizeof(ScriptingDrawMeshMatrixArguments),
         {{"layer", offsetof(ScriptingDrawMeshMatrixArguments, layer)},
          {"submeshIndex", offsetof(ScriptingDrawMeshMatrixArguments, submeshIndex)},
          {"matrix", offsetof(ScriptingDrawMeshMatrixArguments, matrix)},
          {"castShadows", offsetof(ScriptingDrawMeshMatrixArguments, castShadows)},
          {"receiveShadows", offsetof(ScriptingDrawMeshMatrixArguments, receiveShadows)}}},
        // The physics records: the hit with its collider's reference at 40, a contact's two
        // references after its two vectors.
        {"RaycastHit", sizeof(ManagedRaycastHit),
         {{"m_Point", offsetof(ManagedRaycastHit, point)}, {"m_Normal", offsetof(ManagedRaycastHit, normal)},
          {"m_FaceID", offsetof(ManagedRaycastHit, faceID)}, {"m_Distance", offsetof(ManagedRaycastHit, distance)},
          {"m_UV", offsetof(ManagedRaycastHit, barycentricCoordinate)}, {"m_Collider", offsetof(ManagedRaycastHit, collider)}}},
        // Tree arrays are copied bitwise both ways (36 bytes, the renderer's sort distance last); the
        // tree renderer's five values are passed by reference.
        {"TreeInstance", sizeof(TreeInstance),
         {{"m_Position", offsetof(TreeInstance, position)}, {"m_WidthScale", offsetof(TreeInstance, widthScale)},
          {"m_HeightScale", offsetof(TreeInstance, heightScale)}, {"m_Color", offsetof(TreeInstance, color)},
          {"m_LightmapColor", offsetof(TreeInstance, lightmapColor)}, {"m_Index", offsetof(TreeInstance, index)},
          {"m_TemporaryDistance", offsetof(TreeInstance, sortDistance)}}},
        {"RenderArguments", sizeof(TreeRenderArguments),
         {{"billboardDistance", offsetof(TreeRenderArguments, meshDistance)}, {"treeDistance", offsetof(TreeRenderArguments, billboardDistance)},
          {"crossFadeLength", offsetof(TreeRenderArguments, fadeLength)}, {"maxMeshTrees", offsetof(TreeRenderArguments, maxMeshTrees)},
          {"layer", offsetof(TreeRenderArguments, layer)}}},
        {"ContactPoint", 40, {{"m_Point", 0}, {"m_Normal", 12}, {"m_ThisCollider", 24}, {"m_OtherCollider", 32}}},
        // A wheel's hit with its collider's reference at 64 (72 bytes here); the joint and wheel
        // records hold only words.
        {"WheelHit", sizeof(ManagedWheelHit),
         {{"m_Point", offsetof(ManagedWheelHit, point)}, {"m_Normal", offsetof(ManagedWheelHit, normal)},
          {"m_ForwardDir", offsetof(ManagedWheelHit, forwardDir)}, {"m_SidewaysDir", offsetof(ManagedWheelHit, sidewaysDir)},
          {"m_Force", offsetof(ManagedWheelHit, force)}, {"m_ForwardSlip", offsetof(ManagedWheelHit, forwardSlip)},
          {"m_SidewaysSlip", offsetof(ManagedWheelHit, sidewaysSlip)}, {"m_Collider", offsetof(ManagedWheelHit, collider)}}},
        {"WheelFrictionCurve", sizeof(WheelFrictionCurve),
         {{"m_ExtremumSlip", offsetof(WheelFrictionCurve, extremumSlip)}, {"m_ExtremumValue", offsetof(WheelFrictionCurve, extremumValue)},
          {"m_AsymptoteSlip", offsetof(WheelFrictionCurve, asymptoteSlip)}, {"m_AsymptoteValue", offsetof(WheelFrictionCurve, asymptoteValue)},
          {"m_StiffnessFactor", offsetof(WheelFrictionCurve, stiffnessFactor)}}},
        {"ClothSkinningCoefficient", sizeof(ClothConstrainCoefficients),
         {{"maxDistance", offsetof(ClothConstrainCoefficients, maxDistance)}, {"maxDistanceBias", offsetof(ClothConstrainCoefficients, maxDistanceBias)},
          {"collisionSphereRadius", offsetof(ClothConstrainCoefficients, collisionSphereRadius)},
          {"collisionSphereDistance", offsetof(ClothConstrainCoefficients, collisionSphereDistance)}}},
        {"SoftJointLimit", sizeof(SoftJointLimit),
         {{"m_Limit", offsetof(SoftJointLimit, limit)}, {"m_Bounciness", offsetof(SoftJointLimit, bounciness)},
          {"m_Spring", offsetof(SoftJointLimit, spring)}, {"m_Damper", offsetof(SoftJointLimit, damper)}}},
        {"JointDrive", sizeof(JointDrive),
         {{"m_Mode", offsetof(JointDrive, mode)}, {"m_PositionSpring", offsetof(JointDrive, positionSpring)},
          {"m_PositionDamper", offsetof(JointDrive, positionDamper)}, {"m_MaximumForce", offsetof(JointDrive, maximumForce)}}},
        // The GUI style's drawing records: an 8-byte target, then words (40 and 88 bytes here).
        {"Internal_DrawArguments", sizeof(GUIStyleDrawArguments),
         {{"target", offsetof(GUIStyleDrawArguments, target)}, {"position", offsetof(GUIStyleDrawArguments, position)},
          {"isHover", offsetof(GUIStyleDrawArguments, isHover)}, {"isActive", offsetof(GUIStyleDrawArguments, isActive)},
          {"on", offsetof(GUIStyleDrawArguments, on)}, {"hasKeyboardFocus", offsetof(GUIStyleDrawArguments, hasKeyboardFocus)}}},
        {"Internal_DrawWithTextSelectionArguments", sizeof(GUIStyleDrawWithTextSelectionArguments),
         {{"target", offsetof(GUIStyleDrawWithTextSelectionArguments, target)},
          {"position", offsetof(GUIStyleDrawWithTextSelectionArguments, position)},
          {"firstPos", offsetof(GUIStyleDrawWithTextSelectionArguments, firstPos)},
          {"lastPos", offsetof(GUIStyleDrawWithTextSelectionArguments, lastPos)},
          {"cursorColor", offsetof(GUIStyleDrawWithTextSelectionArguments, cursorColor)},
          {"selectionColor", offsetof(GUIStyleDrawWithTextSelectionArguments, selectionColor)},
          {"isHover", offsetof(GUIStyleDrawWithTextSelectionArguments, isHover)},
          {"isActive", offsetof(GUIStyleDrawWithTextSelectionArguments, isActive)},
          {"on", offsetof(GUIStyleDrawWithTextSelectionArguments, on)},
          {"hasKeyboardFocus", offsetof(GUIStyleDrawWithTextSelectionArguments, hasKeyboardFocus)},
          {"drawSelectionAsComposition", offsetof(GUIStyleDrawWithTextSelectionArguments, drawSelectionAsComposition)}}},
        // The animator's records: 32-bit fields, and a clip reference before its weight (16 bytes here).
        {"AnimatorStateInfo", sizeof(AnimatorStateInfo),
         {{"m_Name", offsetof(AnimatorStateInfo, nameHash)}, {"m_NormalizedTime", offsetof(AnimatorStateInfo, normalizedTime)},
          {"m_Length", offsetof(AnimatorStateInfo, length)}, {"m_Tag", offsetof(AnimatorStateInfo, tagHash)}, {"m_Loop", offsetof(AnimatorStateInfo, loop)}}},
        {"AnimatorTransitionInfo", sizeof(AnimatorTransitionInfo),
         {{"m_Name", offsetof(AnimatorTransitionInfo, nameHash)}, {"m_UserName", offsetof(AnimatorTransitionInfo, userNameHash)},
          {"m_NormalizedTime", offsetof(AnimatorTransitionInfo, normalizedTime)}}},
        {"AnimationInfo", sizeof(ManagedAnimationInfo), {{"m_Clip", offsetof(ManagedAnimationInfo, clip)}, {"m_Weight", offsetof(ManagedAnimationInfo, weight)}}},
        {"MatchTargetWeightMask", sizeof(ManagedMatchTargetWeightMask),
         {{"m_PositionXYZWeight", offsetof(ManagedMatchTargetWeightMask, positionXYZWeight)},
          {"m_RotationWeight", offsetof(ManagedMatchTargetWeightMask, rotationWeight)}}},
        // An instance ID and a pointer-sized surface handle: 16 bytes here.
        {"RenderBuffer", sizeof(ScriptingRenderBuffer),
         {{"m_RenderTextureInstanceID", offsetof(ScriptingRenderBuffer, renderTextureInstanceID)},
          {"m_BufferPtr", offsetof(ScriptingRenderBuffer, bufferHandle)}}},
    };
}
}

using ValueTypeLayouts = ScriptingTest;

TEST_F(ValueTypeLayouts, ManagedValueTypesHaveTheEngineLayouts)
{
    for (const ValueLayout& layout : EngineLayouts())
    {
        MonoClass* klass = EngineClass(layout.managedClass);
        ASSERT_NE(klass, nullptr) << layout.managedClass;
        ASSERT_TRUE(mono_class_is_valuetype(klass)) << layout.managedClass;
        uint32_t alignment = 0;
        EXPECT_EQ(size_t(mono_class_value_size(klass, &alignment)), layout.size) << layout.managedClass;
        size_t instanceFields = 0;
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
            instanceFields += (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0 ? 1 : 0;
        EXPECT_EQ(instanceFields, layout.fields.size()) << layout.managedClass;
        for (const FieldAt& field : layout.fields)
        {
            MonoClassField* managed = mono_class_get_field_from_name(klass, field.name);
            ASSERT_NE(managed, nullptr) << layout.managedClass << "." << field.name;
            // A value type's field offsets count the object header of its boxed form.
            EXPECT_EQ(size_t(mono_field_get_offset(managed)) - size_t(GetManagedLayout().objectHeaderSize), field.offset) << layout.managedClass << "." << field.name;
        }
    }
}
