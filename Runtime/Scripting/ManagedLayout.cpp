/*
 * Measures where the runtime keeps data inside managed objects, mostly by creating sample objects
 * and subtracting addresses, and publishes the offsets in one global that direct memory access
 * relies on. InitializeManagedLayout replaces that global as a whole, so SetManagedWrapperLayout
 * has to run after it or its wrapper offsets are overwritten. RuntimeTypeOfSystemType then uses
 * the result to read a type handle directly, falling back to the runtime when the offset or the
 * handle is absent.
 */
#include "Runtime/Scripting/ManagedLayout.h"

#include <cstring>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/LogAssert.h"

ManagedLayout gManagedLayout;

namespace
{
// The offset of the first instance field of the class whose type is the element type.
int InstanceFieldOffsetOfType(MonoClass* klass, int elementType)
{
    // A null iterator starts the enumeration and each call advances it; only fields the class
    // declares itself are visited, not inherited ones.
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        // A static field's offset is not relative to an instance, so it must not be matched.
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
            continue;
        if (mono_type_get_type(mono_field_get_type(field)) == elementType)
            return int(mono_field_get_offset(field));
    }
    return -1;
}

int InstanceFieldOffset(MonoClass* klass, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    // Offsets count from the start of the object, header included, so -1 can never be a real one.
    if (field == nullptr || (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
        return -1;
    return int(mono_field_get_offset(field));
}
}

void InitializeManagedLayout()
{
    MonoDomain* domain = mono_domain_get();
    ManagedLayout layout;
    // System.Object declares no instance fields, so its instance size is the header alone.
    layout.objectHeaderSize = mono_class_instance_size(mono_get_object_class());

    int32_t value = 0;
    MonoObject* boxed = mono_value_box(domain, mono_get_int32_class(), &value);
    layout.boxedValueOffset = int(static_cast<char*>(mono_object_unbox(boxed)) - reinterpret_cast<char*>(boxed));

    MonoClass* stringClass = mono_get_string_class();
    layout.stringLengthOffset = InstanceFieldOffsetOfType(stringClass, MONO_TYPE_I4);
    MonoString* sample = mono_string_new(domain, "layout");
    layout.stringCharsOffset = int(reinterpret_cast<char*>(mono_string_chars(sample)) - reinterpret_cast<char*>(sample));
    // The sample "layout" has 6 UTF-16 units, so the int32 at the found offset must read 6. The
    // negative test comes first to keep the read inside the object.
    if (layout.stringLengthOffset < 0 || ManagedField<int32_t>(reinterpret_cast<MonoObject*>(sample), layout.stringLengthOffset) != 6)
        ErrorString("The runtime's string class has no length field where its length is kept");

    MonoArray* array = mono_array_new(domain, mono_get_int32_class(), 1);
    layout.arrayDataOffset = int(mono_array_addr_with_size(array, sizeof(int32_t), 0) - reinterpret_cast<char*>(array));

    // Checked on a type object: a layout that does not hold the type leaves the runtime to answer.
    MonoClass* typeClass = mono_class_from_name(mono_get_corlib(), "System", "Type");
    const int handleOffset = typeClass != nullptr ? InstanceFieldOffset(typeClass, "_impl") : -1;
    MonoType* sampleType = mono_class_get_type(mono_get_int32_class());
    MonoReflectionType* sampleObject = mono_type_get_object(domain, sampleType);
    if (handleOffset >= 0 && sampleObject != nullptr &&
        ManagedField<MonoType*>(reinterpret_cast<MonoObject*>(sampleObject), handleOffset) == sampleType)
        layout.systemTypeHandleOffset = handleOffset;

    // With a 16-byte header and 8-byte pointers this gives 16 for the int32 ID and 24 for the
    // pointer, which alignment pushes past 4 bytes of padding.
    layout.wrapperInstanceIDOffset = layout.objectHeaderSize;
    layout.wrapperCachedPointerOffset = layout.objectHeaderSize + int(sizeof(void*));
    gManagedLayout = layout;
}

bool SetManagedWrapperLayout(MonoClass* objectClass)
{
    const int instanceID = objectClass != nullptr ? InstanceFieldOffset(objectClass, "m_InstanceID") : -1;
    const int cachedPtr = objectClass != nullptr ? InstanceFieldOffset(objectClass, "m_CachedPointer") : -1;
    if (instanceID < 0 || cachedPtr < 0)
    {
        ErrorString("The engine's managed Object class lacks the fields m_InstanceID and m_CachedPointer");
        return false;
    }
    // Both offsets are stored only once both are found, so a failure leaves the previous pair
    // intact.
    gManagedLayout.wrapperInstanceIDOffset = instanceID;
    gManagedLayout.wrapperCachedPointerOffset = cachedPtr;
    return true;
}

MonoType* RuntimeTypeOfSystemType(MonoReflectionType* type)
{
    // The runtime's own answer reads the same field, after entering its collector-unsafe mode;
    // types that are not run-time types (an empty field) are left to it.
    const int offset = gManagedLayout.systemTypeHandleOffset;
    if (type != nullptr && offset >= 0)
        if (MonoType* held = ManagedField<MonoType*>(reinterpret_cast<MonoObject*>(type), offset))
            return held;
    return mono_reflection_type_get_type(type);
}
