/*
 * Carries the fields of managed script objects through four kinds of transfer: read, write, type
 * tree and reference remap. A ManagedFieldWalk names the instance, the class and the depth;
 * TransferManagedFieldsOfKind handles the base classes first, then WalkDeclaredFields sends each
 * field to the helper for its type, and nested classes come back in through TransferManagedFields.
 * Reads and writes must visit the same fields in the same order, because plain values carry no
 * name in the data. Which fields are visited, and which attributes they carry, is worked out once
 * and kept in two process-wide tables behind mutexes, with small per-thread caches in front.
 */
#include "Runtime/Scripting/ManagedFieldTransfer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/GUIStyleTransfer.h"
#include "Runtime/Scripting/ManagedArrayTransfer.h"
#include "Runtime/Scripting/ManagedFieldKinds.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Mutex.h"

// ---------------------------------------------------------------------------------------------
// Shared with the array transfer (ManagedFieldKinds.h).

int EngineValueSize(EngineValueKind kind)
{
    // ClassifyEngineValueType compares these sizes with the managed ones before it lets a value be
    // accessed in place. A layer mask is a single 32-bit word, which is also how
    // TransferEngineValue accesses it.
    switch (kind)
    {
        case EngineValueKind::kVector2: return int(sizeof(Vector2f));
        case EngineValueKind::kVector3: return int(sizeof(Vector3f));
        case EngineValueKind::kVector4: return int(sizeof(Vector4f));
        case EngineValueKind::kQuaternion: return int(sizeof(Quaternionf));
        case EngineValueKind::kRect: return int(sizeof(Rectf));
        case EngineValueKind::kMatrix4x4: return int(sizeof(Matrix4x4f));
        case EngineValueKind::kBounds: return int(sizeof(AABB));
        case EngineValueKind::kColor: return int(sizeof(ColorRGBAf));
        case EngineValueKind::kColor32: return int(sizeof(ColorRGBA32));
        case EngineValueKind::kLayerMask: return int(sizeof(uint32_t));
        case EngineValueKind::kNone: return 0;
    }
    return 0;
}

EngineValueKind ClassifyEngineValueType(const WellKnownScriptClasses& classes, MonoClass* klass, bool allowBounds)
{
    // A well-known class that was not found may be null in the table, and a null klass would then
    // compare equal to it.
    if (klass == nullptr)
        return EngineValueKind::kNone;
    EngineValueKind kind = EngineValueKind::kNone;
    // Bounds with allowBounds unset matches no branch and so ends as kNone, like an unknown class.
    if (klass == classes.vector3)
        kind = EngineValueKind::kVector3;
    else if (klass == classes.vector2)
        kind = EngineValueKind::kVector2;
    else if (klass == classes.vector4)
        kind = EngineValueKind::kVector4;
    else if (klass == classes.rect)
        kind = EngineValueKind::kRect;
    else if (klass == classes.quaternion)
        kind = EngineValueKind::kQuaternion;
    else if (klass == classes.matrix4x4)
        kind = EngineValueKind::kMatrix4x4;
    else if (klass == classes.bounds && allowBounds)
        kind = EngineValueKind::kBounds;
    else if (klass == classes.color)
        kind = EngineValueKind::kColor;
    else if (klass == classes.color32)
        kind = EngineValueKind::kColor32;
    else if (klass == classes.layerMask)
        kind = EngineValueKind::kLayerMask;
    // The values are read and written in place: a mirror of another size would be overrun.
    if (kind != EngineValueKind::kNone && int(mono_class_value_size(klass, nullptr)) != EngineValueSize(kind))
        return EngineValueKind::kNone;
    return kind;
}

bool IsEngineObjectReferenceClass(const WellKnownScriptClasses& classes, MonoClass* klass)
{
    // The derivation test first: it compares class identities, the class-ID look-up names.
    if (klass == nullptr || classes.object == nullptr)
        return false;
    // The subclass test is made on strict identity of the base class; the false argument leaves
    // interfaces out of it.
    if (klass != classes.object && !mono_class_is_subclass_of(klass, classes.object, false))
        return false;
    // Deriving from the engine's object class is not enough: the class must also map to an engine
    // class ID, and -1 means that it does not.
    return ScriptClassToClassID(klass) != -1;
}

MonoObject* ReferenceToFieldValue(int32_t instanceID, MonoClass* klass, bool threadedRead)
{
    MonoObject* wrapper = SerializedReferenceToManagedWrapper(instanceID, threadedRead);
    // A null klass skips the type check and accepts whatever wrapper the ID gives. Otherwise an
    // object of an unrelated class is turned into null, since storing it would break the field's
    // declared type.
    if (wrapper != nullptr && klass != nullptr && mono_object_isinst(wrapper, klass) == nullptr)
        return nullptr;
    return wrapper;
}

MonoObject* GetReferenceField(MonoObject* holder, MonoClassField* field)
{
    // For a field of reference type the runtime writes the object pointer into the given variable,
    // so the address of value is passed.
    MonoObject* value = nullptr;
    mono_field_get_value(holder, field, &value);
    return value;
}

// Unlike the getter, the runtime's setter takes the reference itself for a field of reference
// type, not the address of a variable holding it.
void SetReferenceField(MonoObject* holder, MonoClassField* field, MonoObject* value) { mono_field_set_value(holder, field, value); }

// The runtime's field offset counts from the start of the object, header included, so it is added
// to the object pointer without correction.
void* FieldAddress(MonoObject* holder, MonoClassField* field) { return reinterpret_cast<char*>(holder) + mono_field_get_offset(field); }

void LogUnsupportedEnumType(const char* fieldName, int line)
{
    char message[512];
    // snprintf cuts a long field name so that the message, with its NUL, fits the 512 bytes.
    std::snprintf(message, sizeof(message), "Unsupported enum type: %s", fieldName);
    LogString(message, 0, "", line, kLogError, 0);
}

// ---------------------------------------------------------------------------------------------

namespace
{
constexpr uint32_t kFieldAccessMask = 0xF;
constexpr uint32_t kFieldAccessFamily = 4;

// In the type-tree kind a walk may have no instance (the elements of an array are described
// without one); values are then described from scratch storage.
struct alignas(16) ScratchValue
{
    // The matrix is the largest engine value, sixteen floats or 64 bytes. A larger kind added to
    // EngineValueKind would need this raised, or describing it without an instance would run past
    // the end.
    uint8_t bytes[64] = {};
};

bool IsDelegateClass(const WellKnownScriptClasses& classes, MonoClass* klass)
{
    // Delegates declared in scripts derive from MulticastDelegate, so one base class covers them.
    // The core library look-up is the fallback for when the well-known table has no entry.
    MonoClass* multicast = classes.multicastDelegate;
    if (multicast == nullptr)
        multicast = mono_class_from_name(mono_get_corlib(), "System", "MulticastDelegate");
    return multicast != nullptr && (klass == multicast || mono_class_is_subclass_of(klass, multicast, false));
}

// Transfers a number or bool directly in the object's memory, so T must have exactly the size of
// the managed field. Callers set align for one-byte values, to bring the stream back to its
// alignment before the next field.
template<class TransferFunction, class T>
void TransferPlainField(TransferFunction& transfer, MonoObject* holder, MonoClassField* field, const char* name, const char* typeName,
                        uint32_t metaFlags, bool align)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        // Without an instance, as in the type tree of array elements, a zeroed local stands for
        // the field, since only its name and type are wanted.
        T scratch{};
        T* storage = holder != nullptr ? static_cast<T*>(FieldAddress(holder, field)) : &scratch;
        transfer.TransferWithTypeString(*storage, name, typeName, metaFlags);
        if (align)
            transfer.Align();
    }
}

template<class TransferFunction>
void TransferStringField(TransferFunction& transfer, MonoObject* holder, MonoClassField* field, const char* name)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        std::string text;
        if constexpr (TransferFunction::IsTypeTreeTransfer())
        {
            // The description goes through an empty string rather than the field's text: the
            // node's shape does not depend on the contents, and there may be no holder to read
            // from.
            transfer.BeginNode(name, "string", holder != nullptr ? FieldAddress(holder, field) : nullptr, kScriptFieldFlag);
            transfer.TransferString(text);
            transfer.EndNode();
        }
        else if constexpr (TransferFunction::IsWriting())
        {
            // Strings are reference fields, so unlike numbers they cannot be transferred in place;
            // the text is copied out of the managed string first.
            text = ManagedStringToStdString(reinterpret_cast<MonoString*>(GetReferenceField(holder, field)));
            transfer.TransferString(text);
        }
        else
        {
            transfer.TransferString(text);
            // Reading makes a new managed string each time and replaces the field's reference, so
            // an empty string in the data leaves an empty string object and the old one is not
            // modified.
            SetReferenceField(holder, field, reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(text)));
        }
    }
}

template<class TransferFunction>
void TransferEngineValueField(TransferFunction& transfer, MonoObject* holder, MonoClassField* field, const char* name, EngineValueKind kind)
{
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        ScratchValue scratch;
        // The kind was checked against the class's size by ClassifyEngineValueType, so the field's
        // storage can be handed over as the engine type.
        void* storage = holder != nullptr ? FieldAddress(holder, field) : scratch.bytes;
        TransferEngineValue(transfer, kind, storage, name, kScriptFieldFlag);
    }
}

// Transfers a field holding an engine object as an instance ID instead of the object's contents.
// Each kind turns the wrapper into its ID first; reading and a remap that writes back turn the ID
// into a wrapper again and store that.
template<class TransferFunction>
void TransferReferenceField(TransferFunction& transfer, MonoObject* holder, MonoClassField* field, const char* name, MonoClass* fieldClass)
{
    const bool threadedRead = transfer.HasOption(kTransferThreadedLoad);
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        int32_t instanceID = holder != nullptr ? ManagedWrapperInstanceID(GetReferenceField(holder, field)) : 0;
        const std::string typeName = ManagedPPtrTypeName(fieldClass);
        TransferInstanceIDPPtr(transfer, instanceID, name, typeName.c_str(), kScriptFieldFlag);
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        int32_t instanceID = ManagedWrapperInstanceID(GetReferenceField(holder, field));
        transfer.TransferPPtrRemap(instanceID, kScriptFieldFlag);
        // The remap may have changed instanceID, which it takes by reference. The field is updated
        // only in write-back mode; otherwise the pass just collects or inspects the references and
        // leaves the object as it was.
        if (transfer.IsWriteBack())
            SetReferenceField(holder, field, ReferenceToFieldValue(instanceID, fieldClass, threadedRead));
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        int32_t instanceID = ManagedWrapperInstanceID(GetReferenceField(holder, field));
        transfer.TransferPPtr(instanceID);
    }
    else
    {
        int32_t instanceID = 0;
        transfer.TransferPPtr(instanceID);
        // The field is assigned even when the reference resolves to null, so a value set by the
        // constructor does not survive a read that found no object.
        SetReferenceField(holder, field, ReferenceToFieldValue(instanceID, fieldClass, threadedRead));
    }
}

template<class TransferFunction>
void TransferRectOffsetField(TransferFunction& transfer, MonoObject* holder, MonoClassField* field, const char* name)
{
    RectOffset scratch;
    // The accessor creates the managed object when the field is null, so even a write or a type
    // tree can store a new object in the holder. The local record serves only the walk without
    // instance.
    RectOffset* record = holder != nullptr ? GetRectOffsetField(field, holder) : &scratch;
    if (record == nullptr)
        return;
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, "RectOffset", record, kScriptFieldFlag);
        TransferRectOffsetTypeTree(*record, transfer);
        transfer.EndNode();
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsWriting())
        TransferRectOffsetWrite(*record, transfer);
    else
        TransferRectOffsetRead(*record, transfer);
}

template<class TransferFunction>
void TransferGUIStyleField(TransferFunction& transfer, MonoObject* holder, MonoClassField* field, const char* name)
{
    GUIStyle scratch;
    // As for RectOffset, the record belongs to the object in the field, which is created on
    // demand; the local style describes the type when there is no holder.
    GUIStyle* record = holder != nullptr ? GetGUIStyleField(field, holder) : &scratch;
    if (record == nullptr)
        return;
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, "GUIStyle", record, kScriptFieldFlag);
        TransferGUIStyleTypeTree(*record, transfer);
        transfer.EndNode();
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // No node is opened in the remap kind, so the script-field flag that the node would carry
        // is pushed around the style's own references. The push and the pop must stay paired.
        transfer.PushFlags(kScriptFieldFlag);
        TransferGUIStyleRemap(*record, transfer);
        transfer.PopFlags();
    }
    else if constexpr (TransferFunction::IsWriting())
        TransferGUIStyleWrite(*record, transfer);
    else
        TransferGUIStyleRead(*record, transfer);
}

// AnimationCurve and Gradient, whose records the animation and particle code transfer.
template<class TransferFunction>
void TransferHookedRecordField(TransferFunction& transfer, MonoObject* holder, MonoClassField* field, const char* name, ManagedRecordKind kind)
{
    // The record stays null without a holder. The type tree then makes a temporary one, since the
    // record's transfer code needs something to describe.
    void* record = nullptr;
    if (holder != nullptr)
        record = kind == kManagedRecordAnimationCurve ? GetAnimationCurveField(field, holder) : GetGradientField(field, holder);
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        const bool scratch = record == nullptr;
        if (scratch)
            record = CreateManagedRecord(kind);
        if (record == nullptr)
            return;
        transfer.BeginNode(name, kind == kManagedRecordAnimationCurve ? "AnimationCurve" : "GradientNEW", record, kScriptFieldFlag);
        TransferManagedRecord(kind, record, transfer);
        transfer.EndNode();
        // Only a record made here is destroyed; one that came from the field belongs to its
        // managed object.
        if (scratch)
            DestroyManagedRecord(kind, record);
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsWriting())
    {
        if (record != nullptr)
            TransferManagedRecord(kind, record, transfer);
    }
    else
    {
        if (record != nullptr)
            TransferManagedRecord(kind, record, transfer);
    }
}

template<class TransferFunction>
void TransferEnumField(TransferFunction& transfer, MonoObject* holder, MonoClassField* field, const char* name, MonoClass* enumClass)
{
    // An enumeration is stored as its underlying integer. One over byte is a padded UInt8 and one
    // over int is an int; one over short, for instance, is reported and adds nothing to the
    // stream.
    MonoType* underlying = mono_class_enum_basetype(enumClass);
    const int code = underlying != nullptr ? mono_type_get_type(underlying) : 0;
    if (code == MONO_TYPE_U1)
        TransferPlainField<TransferFunction, uint8_t>(transfer, holder, field, name, "UInt8", kScriptFieldFlag, true);
    else if (code == MONO_TYPE_I4)
        TransferPlainField<TransferFunction, int32_t>(transfer, holder, field, name, "int", kScriptFieldFlag, false);
    else
        LogUnsupportedEnumType(name, __LINE__);
}

// The nested walk of a field in a walk without instance (type tree of array elements): the
// class's field nodes, made without objects.
bool PrepareNestedPrototype(MonoClass* fieldClass, const ManagedFieldWalk& holderWalk, ManagedFieldWalk& nested)
{
    if (!IsSerializableNestedClass(fieldClass))
        return false;
    nested.instance = nullptr;
    nested.klass = fieldClass;
    nested.serializePrivate = ClassHasSerializePrivateVariables(fieldClass) ? 1 : 0;
    nested.classes = holderWalk.classes;
    // The depth must grow here as it does with instances: two classes holding fields of each other
    // would otherwise be described without end.
    nested.depth = holderWalk.depth + 1;
    return true;
}

// A thread's copies of the last answers of a table under a lock whose entries, once made, are never
// changed or erased: a copy answers as the table would, without its lock and search. Direct-mapped
// by a hash of the key; a miss asks the table and takes the slot over.
template<class Key, class Value, size_t Slots>
class RecentAnswers
{
    static_assert((Slots & (Slots - 1)) == 0, "a power of two");

public:
    template<class AskTable>
    Value Find(const Key& key, size_t hash, AskTable askTable)
    {
        // The mask equals a remainder when Slots is a power of two: with 32 slots, hash 0x102
        // selects slot 2. Keys that share a slot evict one another, which costs another table
        // search but cannot give a wrong answer, because the full key is compared.
        Slot& slot = m_Slots[hash & (Slots - 1)];
        if (slot.used && slot.key == key)
            return slot.value;
        slot.value = askTable();
        // The key is stored after the answer is known, so the slot keeps its previous owner while
        // askTable runs.
        slot.key = key;
        slot.used = true;
        return slot.value;
    }

private:
    struct Slot
    {
        Key key{};
        Value value{};
        bool used = false;
    };
    // The slots carry no lock, so an object of this class must be used by one thread only; both
    // users declare it thread_local.
    Slot m_Slots[Slots];
};

size_t HashOfPointers(const void* first, const void* second)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(first);
    const uintptr_t b = reinterpret_cast<uintptr_t>(second);
    // Low address bits hardly differ between aligned objects, so they are shifted out. With first
    // at 0x1000 and second null the result is 0x100 ^ 0x2 = 0x102. The two pointers use different
    // shifts, so that swapping them normally gives another hash.
    return size_t((a >> 4) ^ (a >> 11) ^ (b >> 3) ^ (b >> 9));
}

// How the walk treats a field whose type is a class, by that class alone.
enum class FieldClassKind : uint8_t
{
    kNotAClass,        // not of a class type (or of no class)
    kDelegate,         // never transferred
    kEngineReference,  // an engine object: transferred as a reference
    kOther,            // a record, a style or a nested serializable class
};

// A field a transfer visits, the name it is serialized under (its own, or the one its [SerializeAs]
// attribute gives: a renamed field keeps the key of the data written before), its type with the
// type's code and, for a value or class type, its class; for a field of a class type, how its
// class is transferred.
struct TransferredField
{
    MonoClassField* field;
    const char* name;
    FieldClassKind classKind;
    MonoType* type;
    int code;
    MonoClass* fieldClass;  // null unless the code is MONO_TYPE_VALUETYPE or MONO_TYPE_CLASS
};

// The name a [SerializeAs] attribute of the field gives; empty without one (or with an empty name).
std::string SerializeAsName(MonoClass* klass, MonoClassField* field, MonoClass* serializeAs)
{
    if (serializeAs == nullptr)
        return std::string();
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_field(klass, field);
    if (attributes == nullptr)
        return std::string();
    std::string name;
    if (mono_custom_attrs_has_attr(attributes, serializeAs))
    {
        // This builds the attribute object, which runs its managed constructor; the caller
        // therefore holds no lock at this point.
        MonoObject* attribute = mono_custom_attrs_get_attr(attributes, serializeAs);
        MonoClassField* nameField = attribute != nullptr ? mono_class_get_field_from_name(serializeAs, "name") : nullptr;
        if (nameField != nullptr)
        {
            MonoString* text = nullptr;
            // The text is copied into a std::string, so the result does not depend on the
            // attribute object staying alive.
            mono_field_get_value(attribute, nameField, &text);
            if (text != nullptr)
                name = ManagedStringToStdString(text);
        }
    }
    // The attribute data belongs to this function once fetched, and the exits above this point had
    // none to free.
    mono_custom_attrs_free(attributes);
    return name;
}

// The fields a class declares that a transfer visits, in declaration order: neither static, nor
// read-only, nor marked not serialized, and private or protected only when the class serializes
// its private fields or the field carries the serialize-field attribute; with each its type, the
// type's code and class, for a field of a class type how its class is transferred, and its
// serialized name. Worked out once per class (and the well-known classes the answers depend on):
// the runtime keeps every class it loaded, and neither a class's fields, their types nor their
// classes' derivation ever change. Any thread; a list, once
// made, is never changed or moved, nor a name it points at.
class TransferredFieldLists
{
public:
    using List = std::vector<TransferredField>;

    const List& Of(MonoClass* klass, bool serializePrivate, const WellKnownScriptClasses& classes)
    {
        // The well-known classes are part of the key because the list depends on them: a list made
        // while the serialize-field class was still null must not answer for a later look-up that
        // has it.
        const Key key{klass, classes.serializeField, classes.serializeAs, classes.object, serializePrivate};
        // The cache belongs to the thread and not to this object, which is sound because
        // FieldLists() holds the one table. It keeps pointers to lists, so it relies on lists
        // staying where they are.
        thread_local RecentAnswers<Key, const List*, 32> recent;
        return *recent.Find(key, HashOfPointers(klass, classes.serializeField) ^ size_t(serializePrivate),
                            [&] { return &FromTable(key, classes); });
    }

private:
    using Key = std::tuple<MonoClass*, MonoClass*, MonoClass*, MonoClass*, bool>;

    const List& FromTable(const Key& key, const WellKnownScriptClasses& classes)
    {
        {
            // The lock covers only the search. Building the list below looks up attributes, which
            // can run managed code and take the other table's mutex, so it happens with this one
            // released.
            Mutex::AutoLock lock(m_Mutex);
            auto it = m_Lists.find(key);
            if (it != m_Lists.end())
                return it->second;
        }
        MonoClass* klass = std::get<0>(key);
        const bool serializePrivate = std::get<4>(key);
        List fields;
        // Runs parallel to fields, one entry for each, empty where the field keeps its own name;
        // the loop must push to both together.
        std::vector<std::string> renames;
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
        {
            const uint32_t flags = mono_field_get_flags(field);
            if ((flags & (MONO_FIELD_ATTR_STATIC | MONO_FIELD_ATTR_INIT_ONLY | MONO_FIELD_ATTR_NOT_SERIALIZED)) != 0)
                continue;
            const uint32_t access = flags & kFieldAccessMask;
            // In the runtime's access codes the odd values are private (1), internal (3) and
            // protected internal (5), while protected is 4. Public is 6, fails both tests and
            // needs no attribute.
            if ((access & 1) != 0 || access == kFieldAccessFamily)
            {
                if (!serializePrivate && !FieldHasAttribute(klass, field, classes.serializeField))
                    continue;
            }
            MonoType* type = mono_field_get_type(field);
            const int code = mono_type_get_type(type);
            MonoClass* fieldClass = code == MONO_TYPE_VALUETYPE || code == MONO_TYPE_CLASS ? mono_class_from_mono_type(type) : nullptr;
            fields.push_back({field, mono_field_get_name(field), ClassKindOf(field, classes), type, code, fieldClass});
            renames.push_back(SerializeAsName(klass, field, classes.serializeAs));
        }
        Mutex::AutoLock lock(m_Mutex);
        // Two threads may have built the same list at once. The first one in stays, and the
        // other's copy is dropped, so references already handed out remain valid.
        auto placed = m_Lists.emplace(key, std::move(fields));
        if (placed.second)
        {
            for (size_t i = 0; i < renames.size(); ++i)
            {
                // The names are set under the same lock as the insertion, so no other thread can
                // find the list with the old names. Doing this only for the list that was placed
                // keeps a losing thread from adding unused strings.
                if (!renames[i].empty())
                    placed.first->second[i].name = m_Names.emplace_back(std::move(renames[i])).c_str();
            }
        }
        return placed.first->second;
    }

    static FieldClassKind ClassKindOf(MonoClassField* field, const WellKnownScriptClasses& classes)
    {
        MonoType* type = mono_field_get_type(field);
        if (mono_type_get_type(type) != MONO_TYPE_CLASS)
            return FieldClassKind::kNotAClass;
        MonoClass* fieldClass = mono_class_from_mono_type(type);
        if (fieldClass == nullptr)
            return FieldClassKind::kNotAClass;
        // Delegates are tested first so that the walk can leave them out before their class is
        // considered as a reference or a nested class.
        if (IsDelegateClass(classes, fieldClass))
            return FieldClassKind::kDelegate;
        return IsEngineObjectReferenceClass(classes, fieldClass) ? FieldClassKind::kEngineReference : FieldClassKind::kOther;
    }

    Mutex m_Mutex;
    // A map, because its nodes do not move on insertion: references returned by Of must outlive
    // later additions. A vector or a rehashing table of inline values would not keep to that.
    std::map<Key, List> m_Lists;
    // A deque leaves existing strings in place when it grows at the end. A vector would move them,
    // and a short string keeps its characters inside the object, so the name pointers would
    // dangle.
    std::deque<std::string> m_Names;
};

TransferredFieldLists& FieldLists()
{
    static TransferredFieldLists lists;
    return lists;
}

// Walks the fields walk.klass declares itself; false when a nested field beyond the depth bound
// ended the walk.
template<class TransferFunction>
bool WalkDeclaredFields(const ManagedFieldWalk& walk, TransferFunction& transfer)
{
    const WellKnownScriptClasses& classes = *walk.classes;
    MonoClass* klass = walk.klass;
    MonoObject* holder = walk.instance;

    // The loop holds the list by reference while nested walks may add lists of other classes and
    // take over this thread's cache slots; neither moves the list itself.
    for (const TransferredField& entry : FieldLists().Of(klass, (walk.serializePrivate & 1) != 0, classes))
    {
        MonoClassField* field = entry.field;
        MonoType* type = entry.type;
        const int code = entry.code;
        const char* name = entry.name;
        switch (code)
        {
            case MONO_TYPE_BOOLEAN:
                // A managed bool takes one byte and is transferred as such; the extra flag is what
                // tells it from a plain byte in the type tree.
                TransferPlainField<TransferFunction, uint8_t>(transfer, holder, field, name, "UInt8", kScriptFieldFlag | kByteHoldsBoolFlag, true);
                break;
            case MONO_TYPE_U1:
                TransferPlainField<TransferFunction, uint8_t>(transfer, holder, field, name, "UInt8", kScriptFieldFlag, true);
                break;
            case MONO_TYPE_I4:
                TransferPlainField<TransferFunction, int32_t>(transfer, holder, field, name, "int", kScriptFieldFlag, false);
                break;
            case MONO_TYPE_R4:
                TransferPlainField<TransferFunction, float>(transfer, holder, field, name, "float", kScriptFieldFlag, false);
                break;
            case MONO_TYPE_R8:
                TransferPlainField<TransferFunction, double>(transfer, holder, field, name, "double", kScriptFieldFlag, false);
                break;
            case MONO_TYPE_STRING:
                TransferStringField(transfer, holder, field, name);
                break;
            case MONO_TYPE_VALUETYPE:
            {
                MonoClass* fieldClass = entry.fieldClass;
                const EngineValueKind kind = ClassifyEngineValueType(classes, fieldClass, true);
                // Engine values come before enumerations. A struct that is neither, such as one
                // declared in a script, matches no branch and is passed over silently, in each
                // kind of transfer alike.
                if (kind != EngineValueKind::kNone)
                    TransferEngineValueField(transfer, holder, field, name, kind);
                else if (mono_class_is_enum(fieldClass))
                    TransferEnumField(transfer, holder, field, name, fieldClass);
                break;
            }
            case MONO_TYPE_CLASS:
            {
                if (entry.classKind == FieldClassKind::kNotAClass || entry.classKind == FieldClassKind::kDelegate)
                    break;
                MonoClass* fieldClass = entry.fieldClass;
                // Engine references are settled before the record classes and before nesting. A
                // component field must be stored as a pointer to the component, not as a copy of
                // its fields.
                if (entry.classKind == FieldClassKind::kEngineReference)
                    TransferReferenceField(transfer, holder, field, name, fieldClass);
                else if (fieldClass == classes.animationCurve)
                    TransferHookedRecordField(transfer, holder, field, name, kManagedRecordAnimationCurve);
                else if (fieldClass == classes.gradient)
                    TransferHookedRecordField(transfer, holder, field, name, kManagedRecordGradient);
                else if (fieldClass == classes.rectOffset)
                    TransferRectOffsetField(transfer, holder, field, name);
                else if (fieldClass == classes.guiStyle)
                    TransferGUIStyleField(transfer, holder, field, name);
                else if (fieldClass != klass)
                {
                    // Since null fields are filled with new objects, a class A with a field of
                    // class B and B with one of A would recurse forever without this bound. The
                    // top walk has depth 0, so a walk at depth kMaxManagedFieldDepth is the last
                    // one entered. Reads and writes stop at the same field, which keeps the data
                    // in step.
                    if (walk.depth >= kMaxManagedFieldDepth)
                        return false;
                    ManagedFieldWalk nested;
                    // With a holder the nested object is fetched or created. Without one, only the
                    // type tree goes on, describing the class from its declaration.
                    const bool prepared = holder != nullptr ? PrepareNestedField(field, fieldClass, holder, walk, nested)
                                                            : TransferFunction::IsTypeTreeTransfer() && PrepareNestedPrototype(fieldClass, walk, nested);
                    if (!prepared)
                        break;
                    BeginFieldNode(transfer, name, mono_class_get_name(fieldClass), nested.instance, kScriptFieldFlag);
                    // The result of the nested walk is not passed up: if it stopped at the depth
                    // bound, this class still goes on with its next field.
                    TransferManagedFields(nested, transfer);
                    EndFieldNode(transfer);
                }
                break;
            }
            case MONO_TYPE_GENERICINST:
            case MONO_TYPE_SZARRAY:
                // Arrays and generic types go out together; the array code itself decides whether
                // a generic type is a list it supports.
                TransferManagedArrayField(holder, field, name, walk, transfer, type, code, kScriptFieldFlag);
                break;
            // Types without a case, such as char, short or long, are left out in each kind of
            // transfer, so they take no room in the data.
            default:
                break;
        }
    }
    return true;
}

template<class TransferFunction>
void TransferManagedFieldsOfKind(const ManagedFieldWalk& walk, TransferFunction& transfer)
{
    if (walk.klass == nullptr || walk.classes == nullptr)
        return;
    // The type tree can describe a class without an object, but the other kinds read or change the
    // object's memory and have nothing to do without one.
    if (!TransferFunction::IsTypeTreeTransfer() && walk.instance == nullptr)
        return;

    // For class C : B : MonoBehaviour the order is B's fields, then C's. The climb ends below the
    // two engine base classes, or at a class with no parent for a nested plain class.
    MonoClass* parent = mono_class_get_parent(walk.klass);
    if (parent != nullptr && parent != walk.classes->monoBehaviour && parent != walk.classes->scriptableObject)
    {
        ManagedFieldWalk base = walk;
        base.klass = parent;
        // The attribute is asked for again on the parent, so a derived class that serializes its
        // private fields does not thereby expose those of its base. Instance and depth carry over,
        // as it is the same object.
        base.serializePrivate = ClassHasSerializePrivateVariables(parent) ? 1 : 0;
        TransferManagedFieldsOfKind(base, transfer);
    }

    const bool completed = WalkDeclaredFields(walk, transfer);
    if (!completed)
        return;
    // A style's native side must be updated after its fields have changed, which happens when
    // reading and when a remap writes back. Writing and describing leave the fields alone and skip
    // it.
    if constexpr (TransferFunction::IsReading())
        ApplyGUIStyleAfterTransfer(walk);
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (transfer.IsWriteBack())
            ApplyGUIStyleAfterTransfer(walk);
    }
}

template<class TransferFunction>
void TransferScriptInstanceFieldsOfKind(MonoObject* instance, MonoClass* klass, TransferFunction& transfer)
{
    ManagedFieldWalk walk;
    if (MakeManagedFieldWalk(instance, klass, walk))
        TransferManagedFields(walk, transfer);
}

// Takes over attributes and frees them, so the caller must pass a freshly fetched set and not use
// it afterwards. It serves the attributes of fields as well as those of classes; null means there
// are none.
bool ClassHasAttribute(MonoCustomAttrInfo* attributes, MonoClass* attributeClass)
{
    if (attributes == nullptr)
        return false;
    const bool has = attributeClass != nullptr && mono_custom_attrs_has_attr(attributes, attributeClass);
    mono_custom_attrs_free(attributes);
    return has;
}
}

// Prepares the walk of a top-level object at depth 0. A null instance is accepted here, since the
// type tree can work without one. On failure the walk is left untouched and must not be used.
bool MakeManagedFieldWalk(MonoObject* instance, MonoClass* klass, ManagedFieldWalk& walk)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr || klass == nullptr)
        return false;
    walk.instance = instance;
    walk.klass = klass;
    walk.serializePrivate = ClassHasSerializePrivateVariables(klass) ? 1 : 0;
    // This points into the scripting manager rather than copying, so a walk must not be kept
    // beyond the manager's life.
    walk.classes = &manager->GetWellKnownClasses();
    walk.depth = 0;
    return true;
}

void TransferScriptInstanceFields(MonoObject* instance, MonoClass* klass, BinaryReadTransfer& transfer)
{
    TransferScriptInstanceFieldsOfKind(instance, klass, transfer);
}
void TransferScriptInstanceFields(MonoObject* instance, MonoClass* klass, BinaryWriteTransfer& transfer)
{
    TransferScriptInstanceFieldsOfKind(instance, klass, transfer);
}
void TransferScriptInstanceFields(MonoObject* instance, MonoClass* klass, TypeTreeTransfer& transfer)
{
    TransferScriptInstanceFieldsOfKind(instance, klass, transfer);
}
void TransferScriptInstanceFields(MonoObject* instance, MonoClass* klass, PPtrRemapTransfer& transfer)
{
    TransferScriptInstanceFieldsOfKind(instance, klass, transfer);
}

void TransferManagedFields(const ManagedFieldWalk& walk, BinaryReadTransfer& transfer) { TransferManagedFieldsOfKind(walk, transfer); }
void TransferManagedFields(const ManagedFieldWalk& walk, BinaryWriteTransfer& transfer) { TransferManagedFieldsOfKind(walk, transfer); }
void TransferManagedFields(const ManagedFieldWalk& walk, TypeTreeTransfer& transfer) { TransferManagedFieldsOfKind(walk, transfer); }
void TransferManagedFields(const ManagedFieldWalk& walk, PPtrRemapTransfer& transfer) { TransferManagedFieldsOfKind(walk, transfer); }

namespace
{
// The answers of the attribute look-ups every transfer of an instance makes (a field null for the
// class's own attributes): a class's and a field's attributes never change, and the runtime keeps
// every class it loaded until it ends, so an answer holds for the process. Any thread.
class AttributeAnswers
{
public:
    template<class Ask>
    bool Answer(MonoClass* klass, MonoClassField* field, MonoClass* attributeClass, Ask ask)
    {
        const Key key{klass, field, attributeClass};
        // Declared inside a template, so each call site, with its own lambda type, gets its own
        // cache per thread; class and field look-ups do not evict each other.
        thread_local RecentAnswers<Key, bool, 32> recent;
        return recent.Find(key, HashOfPointers(klass, field) ^ HashOfPointers(attributeClass, nullptr),
                           [&] { return FromTable(key, ask); });
    }

private:
    using Key = std::tuple<MonoClass*, MonoClassField*, MonoClass*>;

    template<class Ask>
    bool FromTable(const Key& key, Ask ask)
    {
        {
            Mutex::AutoLock lock(m_Mutex);
            auto it = m_Answers.find(key);
            if (it != m_Answers.end())
                return it->second;
        }
        // Asked without the lock held, so the runtime is not called under it. Two threads may both
        // ask, but they get the same answer, and the second emplace changes nothing.
        const bool has = ask();
        Mutex::AutoLock lock(m_Mutex);
        m_Answers.emplace(key, has);
        return has;
    }

    Mutex m_Mutex;
    std::map<Key, bool> m_Answers;
};

AttributeAnswers& Answers()
{
    static AttributeAnswers answers;
    return answers;
}
}

bool ClassHasSerializePrivateVariables(MonoClass* klass)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* attributeClass = manager != nullptr ? manager->GetWellKnownClasses().serializePrivateVariables : nullptr;
    // Answered before the table is consulted, so a false given while the attribute class is still
    // unknown is not remembered as the class's lasting answer.
    if (klass == nullptr || attributeClass == nullptr)
        return false;
    return Answers().Answer(klass, nullptr, attributeClass,
                            [&] { return ClassHasAttribute(mono_custom_attrs_from_class(klass), attributeClass); });
}

bool FieldHasAttribute(MonoClass* klass, MonoClassField* field, MonoClass* attributeClass)
{
    if (klass == nullptr || field == nullptr || attributeClass == nullptr)
        return false;
    // The answer is stored under the class as well as the field and the attribute, so one field
    // can be asked about several attributes.
    return Answers().Answer(klass, field, attributeClass,
                            [&] { return ClassHasAttribute(mono_custom_attrs_from_field(klass, field), attributeClass); });
}

bool IsSerializableNestedClass(MonoClass* klass)
{
    if (klass == nullptr || (mono_class_get_flags(klass) & MONO_TYPE_ATTR_SERIALIZABLE) == 0)
        return false;
    MonoImage* image = mono_class_get_image(klass);
    // Core library classes can carry the serializable flag too, but their internals are not script
    // data, so they are turned away before the image look-up.
    if (image == mono_get_corlib())
        return false;
    ScriptingManager* manager = GetScriptingManager();
    // A negative index means the class comes from an assembly the manager has not loaded as a
    // script assembly.
    return manager != nullptr && manager->GetImageIndex(image) >= 0;
}

bool PrepareNestedField(MonoClassField* field, MonoClass* fieldClass, MonoObject* holder, const ManagedFieldWalk& holderWalk,
                        ManagedFieldWalk& nested)
{
    if (!IsSerializableNestedClass(fieldClass))
        return false;
    // A null field is filled with a default-constructed object in the write and remap kinds as
    // well: the data has no mark for null, so a nested class needs an object whose fields can be
    // visited.
    MonoObject* object = GetOrCreateFieldObject(fieldClass, field, holder);
    nested.instance = object;
    nested.klass = fieldClass;
    nested.serializePrivate = ClassHasSerializePrivateVariables(fieldClass) ? 1 : 0;
    nested.classes = holderWalk.classes;
    nested.depth = holderWalk.depth + 1;
    // The walk is filled in even when no object could be made; callers may use it only when the
    // answer is true.
    return object != nullptr;
}

MonoObject* GetOrCreateFieldObject(MonoClass* fieldClass, MonoClassField* field, MonoObject* holder)
{
    if (holder == nullptr || field == nullptr)
        return nullptr;
    // An object already in the field is reused, so a read fills it in place and other references
    // to it see the new values.
    MonoObject* object = GetReferenceField(holder, field);
    if (object == nullptr && fieldClass != nullptr)
    {
        object = NewManagedObject(fieldClass);
        if (object == nullptr)
            return nullptr;
        // Allocation alone does not run the constructor. Running it before the object is stored
        // gives fields that the data does not cover their script defaults.
        CallDefaultConstructorLogged(object);
        SetReferenceField(holder, field, object);
    }
    return object;
}

namespace
{
void* RecordOfFieldObject(MonoClass* fieldClass, MonoClassField* field, MonoObject* holder)
{
    // With no well-known class nothing is created and the answer is null. The pointer leads to the
    // record of the managed object, so it is good only as long as that object lives, and callers
    // do not free it.
    return fieldClass != nullptr ? ManagedRecordPointer(GetOrCreateFieldObject(fieldClass, field, holder)) : nullptr;
}

const WellKnownScriptClasses* KnownClasses()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? &manager->GetWellKnownClasses() : nullptr;
}
}

void* GetAnimationCurveField(MonoClassField* field, MonoObject* holder)
{
    // Without a scripting manager this and the three accessors below give null, and the field
    // transfers then skip the field when they have a holder.
    const WellKnownScriptClasses* classes = KnownClasses();
    return classes != nullptr ? RecordOfFieldObject(classes->animationCurve, field, holder) : nullptr;
}

void* GetGradientField(MonoClassField* field, MonoObject* holder)
{
    const WellKnownScriptClasses* classes = KnownClasses();
    return classes != nullptr ? RecordOfFieldObject(classes->gradient, field, holder) : nullptr;
}

RectOffset* GetRectOffsetField(MonoClassField* field, MonoObject* holder)
{
    const WellKnownScriptClasses* classes = KnownClasses();
    return classes != nullptr ? static_cast<RectOffset*>(RecordOfFieldObject(classes->rectOffset, field, holder)) : nullptr;
}

GUIStyle* GetGUIStyleField(MonoClassField* field, MonoObject* holder)
{
    const WellKnownScriptClasses* classes = KnownClasses();
    return classes != nullptr ? static_cast<GUIStyle*>(RecordOfFieldObject(classes->guiStyle, field, holder)) : nullptr;
}

std::string ManagedPPtrTypeName(MonoClass* klass)
{
    // A class named Enemy gives "PPtr<$Enemy>"; a null class gives "PPtr<$>".
    std::string name = "PPtr<$";
    if (klass != nullptr)
        name += mono_class_get_name(klass);
    name += '>';
    return name;
}

void ApplyGUIStyleAfterTransfer(const ManagedFieldWalk& walk)
{
    // The class is compared by identity, so a walk of any other class ends here at little cost.
    // For a class derived from the style, the base-class step of the walk is the one that passes.
    if (walk.instance == nullptr || walk.classes == nullptr || walk.classes->guiStyle == nullptr || walk.klass != walk.classes->guiStyle)
        return;
    ScriptingInvocation invocation("VezerEngine", "GUIStyle", "Apply");
    invocation.SetObject(walk.instance);
    invocation.InvokeChecked();
}
