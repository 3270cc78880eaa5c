/*
 * Connects the managed avatar classes to the native Avatar, AvatarBuilder and HumanTrait. Calls
 * that take an avatar or game object convert the wrapper first and stop with false, null or no
 * effect when that yields nothing; the trait queries without an object forward straight away.
 * Building a human avatar also needs a managed struct turned into a native description, which is
 * done by looking its fields up by name, so the native code does not depend on their order. A
 * table at the end pairs the functions with their managed names.
 */
#include "Runtime/ExportGenerated/AvatarBindings.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarBuilder.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"

ManagedBoolean Avatar_get_isValid(MonoObject* self)
{
    Avatar* avatar = RequireNativeObject<Avatar>(self);
    return avatar != nullptr && avatar->IsValid();
}

ManagedBoolean Avatar_get_isHuman(MonoObject* self)
{
    Avatar* avatar = RequireNativeObject<Avatar>(self);
    // Validity is tested first, so an avatar that is not valid answers false here even before its
    // human flag is asked for.
    return avatar != nullptr && avatar->IsValid() && avatar->IsHuman();
}

void Avatar_SetMuscleMinMax(MonoObject* self, int muscle, float minimum, float maximum)
{
    if (Avatar* avatar = RequireNativeObject<Avatar>(self))
        avatar->SetMuscleMinMax(muscle, minimum, maximum);
}

void Avatar_SetParameter(MonoObject* self, int parameter, float value)
{
    if (Avatar* avatar = RequireNativeObject<Avatar>(self))
        avatar->SetParameter(parameter, value);
}

namespace
{
// Fields of a managed value type's data (no object header) by name; a missing field reads as zero.
class ValueFields
{
public:
    // Only the two pointers are kept. The managed data must stay in place for as long as this
    // object, or one made from it by Nested, is read.
    ValueFields(MonoClass* klass, const void* data) : m_Class(klass), m_Data(static_cast<const char*>(data)) {}

    // Copies sizeof(T) bytes whatever the field's real type is, so T must have the field's size:
    // int32_t for an int or enum, MonoString* for a string. Going through memcpy also avoids any
    // demand on alignment.
    template<class T>
    T Get(const char* name) const
    {
        T value{};
        if (const char* at = At(name))
            std::memcpy(&value, at, sizeof(T));
        return value;
    }
    // Reads count consecutive floats, so the field must be a struct of at least that many, such as
    // a vector for 3. Unlike Get, a missing field leaves out untouched and the caller's initial
    // values remain.
    void Floats(const char* name, float* out, int count) const
    {
        if (const char* at = At(name))
            std::memcpy(out, at, sizeof(float) * size_t(count));
    }
    std::string String(const char* name) const { return ManagedStringToStdString(Get<MonoString*>(name)); }
    // The data of a nested value-type field and its class.
    ValueFields Nested(const char* name) const
    {
        MonoClassField* field = m_Class != nullptr ? mono_class_get_field_from_name(m_Class, name) : nullptr;
        // A reader with both pointers null makes each later read take the missing-field path, so
        // callers can chain without a test.
        if (field == nullptr)
            return ValueFields(nullptr, nullptr);
        return ValueFields(mono_class_from_mono_type(mono_field_get_type(field)), At(name));
    }

private:
    const char* At(const char* name) const
    {
        // The one place where a null class, null data and an unknown field name are caught; the
        // readers above rely on its null result.
        MonoClassField* field = m_Class != nullptr && m_Data != nullptr ? mono_class_get_field_from_name(m_Class, name) : nullptr;
        // Mono counts field offsets from the start of a boxed object, header included, while
        // m_Data starts behind the header. With a 16-byte header, a field at offset 24 lies at
        // byte 8 of the data.
        return field != nullptr ? m_Data + (int(mono_field_get_offset(field)) - GetManagedLayout().objectHeaderSize) : nullptr;
    }

    MonoClass* m_Class;
    const char* m_Data;
};

// Calls read for each element of a managed array of value types (none for null).
template<class Read>
void ForEachElement(MonoArray* array, Read read)
{
    if (array == nullptr)
        return;
    MonoClass* element = mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    // The stride comes from the array's own class, so it includes the padding between elements.
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    const uintptr_t count = mono_array_length(array);
    // The reader points into the array element itself, so the callback must take what it needs
    // before it returns.
    for (uintptr_t i = 0; i < count; ++i)
        read(ValueFields(element, mono_array_addr_with_size(array, size, i)));
}

MonoArray* NewStringArray(const std::vector<std::string>& texts)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), uintptr_t(texts.size()));
    // mono_array_setref stores through the collector's write barrier, which a plain assignment
    // into the array would bypass.
    for (size_t i = 0; i < texts.size(); ++i)
        mono_array_setref(array, i, NewManagedStringFromStdString(texts[i]));
    return array;
}
} // namespace

AvatarBuildDescription ReadHumanDescription(const void* description)
{
    AvatarBuildDescription out;
    // If the class lookup gives null, the reads below all count as missing: both lists stay empty
    // and the seven floats become 0.
    const ValueFields fields(FindWellKnownClass("HumanDescription"), description);
    ForEachElement(fields.Get<MonoArray*>("human"), [&](const ValueFields& element) {
        HumanBone bone;
        bone.m_BoneName = element.String("m_BoneName");
        bone.m_HumanName = element.String("m_HumanName");
        const ValueFields limit = element.Nested("limit");
        limit.Floats("m_Min", bone.m_LimitMin, 3);
        limit.Floats("m_Max", bone.m_LimitMax, 3);
        // Any value but 1 counts as given, so 0 does, and so does a missing field, which reads as
        // 0.
        bone.m_LimitsGiven = limit.Get<int32_t>("m_UseDefaultValues") != 1;
        out.m_Human.push_back(bone);
    });
    ForEachElement(fields.Get<MonoArray*>("skeleton"), [&](const ValueFields& element) {
        SkeletonBone bone;
        bone.m_Name = element.String("name");
        element.Floats("position", bone.m_Position, 3);
        // A quaternion, hence four floats where position and scale have three.
        element.Floats("rotation", bone.m_Rotation, 4);
        element.Floats("scale", bone.m_Scale, 3);
        out.m_Skeleton.push_back(bone);
    });
    // These assignments replace whatever initial values the description carries, with 0 for a
    // field that is not found.
    out.m_ArmTwist = fields.Get<float>("m_ArmTwist");
    out.m_ForeArmTwist = fields.Get<float>("m_ForeArmTwist");
    out.m_UpperLegTwist = fields.Get<float>("m_UpperLegTwist");
    out.m_LegTwist = fields.Get<float>("m_LegTwist");
    out.m_ArmStretch = fields.Get<float>("m_ArmStretch");
    out.m_LegStretch = fields.Get<float>("m_LegStretch");
    out.m_FeetSpacing = fields.Get<float>("m_FeetSpacing");
    return out;
}

MonoObject* AvatarBuilder_INTERNAL_CALL_BuildHumanAvatar(MonoObject* gameObject, const void* description)
{
    GameObject* root = RequireNativeObject<GameObject>(gameObject);
    if (root == nullptr)
        return nullptr;
    // The description is read only after the game object has passed, so a rejected call does no
    // string or array conversion.
    return ObjectToManagedWrapper(AvatarBuilder::BuildHumanAvatar(*root, ReadHumanDescription(description)));
}

MonoObject* AvatarBuilder_BuildGenericAvatar(MonoObject* gameObject, MonoString* rootMotionTransformName)
{
    GameObject* root = RequireNativeObject<GameObject>(gameObject);
    if (root == nullptr)
        return nullptr;
    return ObjectToManagedWrapper(AvatarBuilder::BuildGenericAvatar(*root, ManagedStringToStdString(rootMotionTransformName)));
}

// From here on the trait data belongs to no avatar, so there is no receiver to convert. Bone, axis
// and muscle indices are handed on as the script gave them, without a range check at this level.
int HumanTrait_get_MuscleCount() { return HumanTrait::kMuscleCount; }
int HumanTrait_get_BoneCount() { return HumanTrait::kBoneCount; }
// Makes a new managed array with new strings on each call, so a script that changes its copy does
// not affect later callers.
MonoArray* HumanTrait_get_MuscleName() { return NewStringArray(HumanTrait::MuscleNames()); }
MonoArray* HumanTrait_get_BoneName() { return NewStringArray(HumanTrait::BoneNames()); }
int HumanTrait_MuscleFromBone(int bone, int axis) { return HumanTrait::MuscleFromBone(bone, axis); }
int HumanTrait_BoneFromMuscle(int muscle) { return HumanTrait::BoneFromMuscle(muscle); }
ManagedBoolean HumanTrait_RequiredBone(int bone) { return HumanTrait::RequiredBone(bone); }
int HumanTrait_get_RequiredBoneCount() { return HumanTrait::GetRequiredBoneCount(); }
float HumanTrait_GetMuscleDefaultMin(int muscle) { return HumanTrait::GetMuscleDefaultMin(muscle); }
float HumanTrait_GetMuscleDefaultMax(int muscle) { return HumanTrait::GetMuscleDefaultMax(muscle); }

// The one trait query that depends on an avatar, and so the one that needs the conversion and can
// answer false for lack of an object.
ManagedBoolean HumanTrait_HasCollider(MonoObject* avatar, int bone)
{
    Avatar* native = RequireNativeObject<Avatar>(avatar);
    return native != nullptr && HumanTrait::HasCollider(*native, bone);
}

namespace
{
// Names follow Mono's form Namespace.Class::Method and must match the managed declaration to the
// letter. The function beside a name must have the signature the managed side declares, since
// nothing in this table compares the two.
const InternalCallEntry kAvatarCallEntries[] = {
    {"VezerEngine.Avatar::get_isValid", VEZER_ICALL(Avatar_get_isValid)},
    {"VezerEngine.Avatar::get_isHuman", VEZER_ICALL(Avatar_get_isHuman)},
    {"VezerEngine.Avatar::SetMuscleMinMax", VEZER_ICALL(Avatar_SetMuscleMinMax)},
    {"VezerEngine.Avatar::SetParameter", VEZER_ICALL(Avatar_SetParameter)},
    {"VezerEngine.AvatarBuilder::INTERNAL_CALL_BuildHumanAvatar", VEZER_ICALL(AvatarBuilder_INTERNAL_CALL_BuildHumanAvatar)},
    {"VezerEngine.AvatarBuilder::BuildGenericAvatar", VEZER_ICALL(AvatarBuilder_BuildGenericAvatar)},
    {"VezerEngine.HumanTrait::get_MuscleCount", VEZER_ICALL(HumanTrait_get_MuscleCount)},
    {"VezerEngine.HumanTrait::get_BoneCount", VEZER_ICALL(HumanTrait_get_BoneCount)},
    {"VezerEngine.HumanTrait::get_MuscleName", VEZER_ICALL(HumanTrait_get_MuscleName)},
    {"VezerEngine.HumanTrait::get_BoneName", VEZER_ICALL(HumanTrait_get_BoneName)},
    {"VezerEngine.HumanTrait::MuscleFromBone", VEZER_ICALL(HumanTrait_MuscleFromBone)},
    {"VezerEngine.HumanTrait::BoneFromMuscle", VEZER_ICALL(HumanTrait_BoneFromMuscle)},
    {"VezerEngine.HumanTrait::RequiredBone", VEZER_ICALL(HumanTrait_RequiredBone)},
    {"VezerEngine.HumanTrait::get_RequiredBoneCount", VEZER_ICALL(HumanTrait_get_RequiredBoneCount)},
    {"VezerEngine.HumanTrait::HasCollider", VEZER_ICALL(HumanTrait_HasCollider)},
    {"VezerEngine.HumanTrait::GetMuscleDefaultMin", VEZER_ICALL(HumanTrait_GetMuscleDefaultMin)},
    {"VezerEngine.HumanTrait::GetMuscleDefaultMax", VEZER_ICALL(HumanTrait_GetMuscleDefaultMax)},
};
} // namespace

// The entries sit in an unnamed namespace, so other files reach them through this object.
const InternalCallTable kAvatarInternalCalls = kAvatarCallEntries;
