/*
 * Allocates one boxed struct, fills it by field name and copies it into a managed array; with a
 * null object each of those steps does nothing.
 */
#include "Runtime/Scripting/BoxedManagedStruct.h"

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"

BoxedManagedStruct::BoxedManagedStruct(MonoClass* klass) : m_Class(klass)
{
    m_Object = klass != nullptr ? mono_object_new(mono_domain_get(), klass) : nullptr;
}

void BoxedManagedStruct::SetField(const char* field, void* valueOrObject)
{
    if (MonoClassField* f = m_Object != nullptr ? mono_class_get_field_from_name(m_Class, field) : nullptr)
        mono_field_set_value(m_Object, f, valueOrObject);
}

BoxedManagedStruct& BoxedManagedStruct::SetString(const char* field, const std::string* text)
{
    return Set<MonoString*>(field, text != nullptr ? NewManagedStringFromStdString(*text) : nullptr);
}

void* BoxedManagedStruct::Unboxed() const { return m_Object != nullptr ? mono_object_unbox(m_Object) : nullptr; }

void StoreBoxedManagedStruct(MonoArray* array, int index, const BoxedManagedStruct& value)
{
    if (array == nullptr || !value.Valid())
        return;
    // The stride comes from the array's own class. The index must already lie within the array,
    // since the address macro only multiplies and adds.
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    // A struct may hold references, which a plain memcpy would hide from the collector.
    mono_gc_wbarrier_value_copy(mono_array_addr_with_size(array, size, index), value.Unboxed(), 1, value.Class());
}
