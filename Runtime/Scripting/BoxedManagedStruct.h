#pragma once

#include <string>
#include <type_traits>

#include "Runtime/Scripting/ScriptingTypes.h"

// A new boxed value of a script struct whose fields are set by name, for handing records to
// scripts (as an argument by address, or copied into an array of the struct). A field the struct
// lacks is left alone; an invalid struct (null class) sets nothing. Main thread or attached threads.
class BoxedManagedStruct
{
public:
    // A zeroed value of the class in the current domain; invalid for a null class.
    explicit BoxedManagedStruct(MonoClass* klass);
    bool Valid() const { return m_Object != nullptr; }

    // A pointer T (a managed object or string) sets a reference field; any other T sets a value
    // field of T's size.
    template <typename T>
    BoxedManagedStruct& Set(const char* field, T value)
    {
        if constexpr (std::is_pointer_v<T>)
            SetField(field, value);
        else
            SetField(field, &value);
        return *this;
    }
    // A managed string made from the text; null for a null text.
    BoxedManagedStruct& SetString(const char* field, const std::string* text);

    // The value's data, as the runtime takes a struct argument.
    void* Unboxed() const;
    MonoClass* Class() const { return m_Class; }

private:
    // The runtime's field write: a reference field takes the object itself, a value field its address.
    void SetField(const char* field, void* valueOrObject);

    MonoClass* m_Class;
    MonoObject* m_Object;
};

// Copies the value into element index of an array of its struct, with the collector's barrier.
void StoreBoxedManagedStruct(MonoArray* array, int index, const BoxedManagedStruct& value);
