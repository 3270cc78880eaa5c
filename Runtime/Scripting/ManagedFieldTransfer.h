#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;
struct GUIStyle;
struct RectOffset;
struct WellKnownScriptClasses;

// Serialization of a managed object's fields by reflection over its class, in the four transfer
// kinds and the encoding of engine classes. Base-class fields come first (never those of
// MonoBehaviour, ScriptableObject and above), then each class's own in declaration order, with
// nothing before, between or after the fields. A field is serialized when it is neither static,
// const, readonly nor [NonSerialized]; private, protected and internal ones only with
// [SerializeField] or when the declaring class carries [SerializePrivateVariables]; and its type
// is one of: bool, byte, int, float, double, string, the engine's value types, an enumeration over
// byte or int, a reference to an engine object (a PPtr), AnimationCurve, Gradient, RectOffset,
// GUIStyle, a [Serializable] class of a loaded script assembly (nested up to 8 levels), or a
// one-dimensional array or List<T> of such elements.
//
// Every node of a script field in the type tree carries meta flag 0x800. In every kind, a null
// field of a nested class, of a list or of a record type (curve, gradient, offset, style) gets a
// new object, its constructor run. Managed objects are read and written in place at the offsets the
// runtime gives. Main thread, or a thread attached to the runtime.

// One walk over the fields one class declares itself.
struct ManagedFieldWalk
{
    MonoObject* instance = nullptr;  // null only for the type tree of array elements
    MonoClass* klass = nullptr;
    uint8_t serializePrivate = 0;    // bit 0: klass carries [SerializePrivateVariables]
    const WellKnownScriptClasses* classes = nullptr;
    int32_t depth = 0;               // 0 for the script class and its bases, +1 per nested level
};

// The walk at depth 0 of the script class klass over instance, with the well-known classes of the
// scripting manager; false (walk untouched) without a manager or class.
bool MakeManagedFieldWalk(MonoObject* instance, MonoClass* klass, ManagedFieldWalk& walk);

// What a script behaviour's transfer calls after its own data: the fields of its instance, whose
// class is klass. Nothing without a scripting manager, class or (except for the type tree)
// instance.
void TransferScriptInstanceFields(MonoObject* instance, MonoClass* klass, BinaryReadTransfer& transfer);
void TransferScriptInstanceFields(MonoObject* instance, MonoClass* klass, BinaryWriteTransfer& transfer);
void TransferScriptInstanceFields(MonoObject* instance, MonoClass* klass, TypeTreeTransfer& transfer);
void TransferScriptInstanceFields(MonoObject* instance, MonoClass* klass, PPtrRemapTransfer& transfer);

// Walks walk.klass (its bases first). The read kind, and the remap kind when it writes back, end
// with ApplyGUIStyleAfterTransfer unless a nested field beyond the depth bound ended the walk.
void TransferManagedFields(const ManagedFieldWalk& walk, BinaryReadTransfer& transfer);
void TransferManagedFields(const ManagedFieldWalk& walk, BinaryWriteTransfer& transfer);
void TransferManagedFields(const ManagedFieldWalk& walk, TypeTreeTransfer& transfer);
void TransferManagedFields(const ManagedFieldWalk& walk, PPtrRemapTransfer& transfer);

// Deepest nesting level that is walked; a nested class field in a class at this depth ends that
// class's walk, and an array of nested classes there is skipped.
constexpr int32_t kMaxManagedFieldDepth = 8;

bool ClassHasSerializePrivateVariables(MonoClass* klass);
bool FieldHasAttribute(MonoClass* klass, MonoClassField* field, MonoClass* attributeClass);

// Whether a class may be walked as a nested class: [Serializable], not of the core library, of a
// loaded script assembly. Array elements must also be concrete classes.
bool IsSerializableNestedClass(MonoClass* klass);
// For a nested class field of holderWalk's instance: fills nested with the field's object (made
// when null), its class and depth + 1; false when the class is refused or there is no object.
bool PrepareNestedField(MonoClassField* field, MonoClass* fieldClass, MonoObject* holder, const ManagedFieldWalk& holderWalk,
                        ManagedFieldWalk& nested);

// The field's object; when null, a new object of fieldClass with its constructor run, stored in
// the field. Null for a null holder.
MonoObject* GetOrCreateFieldObject(MonoClass* fieldClass, MonoClassField* field, MonoObject* holder);
// GetOrCreateFieldObject with the class of that name, then the object's native record.
void* GetAnimationCurveField(MonoClassField* field, MonoObject* holder);
void* GetGradientField(MonoClassField* field, MonoObject* holder);
RectOffset* GetRectOffsetField(MonoClassField* field, MonoObject* holder);
GUIStyle* GetGUIStyleField(MonoClassField* field, MonoObject* holder);

// "PPtr<$" + the class's name + ">", the type name of a reference declared in a script.
std::string ManagedPPtrTypeName(MonoClass* klass);

// For a walk over GUIStyle itself with an instance: calls the style's managed Apply.
void ApplyGUIStyleAfterTransfer(const ManagedFieldWalk& walk);
