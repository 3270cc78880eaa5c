/*
 * Converts in both directions between PropertyListValue trees and Mono objects by recursion: a
 * container converts its entries through the same two public functions that convert the root.
 * Managed collections are read and filled by invoking their own methods, and an exception raised
 * there is caught and not logged. Failure travels in the shared `ok` reference, which the code
 * here clears but does not set back to true, so a caller passes it in as true and tests it before
 * using the result.
 */
#include "Runtime/Scripting/ManagedPropertyList.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"

namespace
{
// DateTime ticks (100 ns) of 2001-01-01 00:00:00 UTC.
constexpr int64_t kTicksAt2001 = 631139040000000000LL;
// A property-list date counts seconds from 2001 while DateTime counts ticks, so 1.5 seconds is
// 15,000,000 ticks past kTicksAt2001.
constexpr double kTicksPerSecond = 10000000.0;

MonoClass* CoreClass(const char* nameSpace, const char* name) { return mono_class_from_name(mono_get_corlib(), nameSpace, name); }

// Calls the object's implementation of an interface (or class) method, with one int argument when
// given; null and ok false after an exception.
MonoObject* CallVirtual(MonoClass* declaring, const char* name, int parameterCount, MonoObject* target, bool& ok, const int32_t* intArgument = nullptr)
{
    // The lookup goes by name and parameter count alone. A null class or an unknown method clears
    // `ok`, so callers can pass CoreClass results on unchecked.
    MonoMethod* method = declaring != nullptr ? mono_class_get_method_from_name(declaring, name, parameterCount) : nullptr;
    if (method == nullptr)
    {
        ok = false;
        return nullptr;
    }
    // A method found on an interface has no body of its own; the target's class supplies the one
    // to run. The declared method is the fallback when nothing is resolved.
    MonoMethod* resolved = mono_object_get_virtual_method(target, method);
    ScriptingInvocation invocation(resolved != nullptr ? resolved : method);
    // A value type's method takes its unboxed data as the this reference.
    invocation.SetObject(mono_class_is_valuetype(mono_object_get_class(target)) ? static_cast<MonoObject*>(mono_object_unbox(target)) : target);
    invocation.SetLogException(false);
    if (intArgument != nullptr)
        invocation.AddInt(*intArgument);
    MonoObject* exception = nullptr;
    MonoObject* result = invocation.Invoke(&exception);
    if (exception != nullptr)
        ok = false;
    return result;
}

// Allocation does not run a constructor, and Hashtable and ArrayList set up their storage there,
// so it has to run before the first Add.
MonoObject* NewObject(MonoClass* klass)
{
    MonoObject* object = NewManagedObject(klass);
    if (object != nullptr)
        CallDefaultConstructorLogged(object);
    return object;
}

MonoObject* NewDateTime(int64_t ticks, bool& ok)
{
    MonoClass* klass = CoreClass("System", "DateTime");
    // The constructor is picked by its signature, since a lookup by name and parameter count
    // cannot tell apart overloads that differ in parameter type.
    MonoMethodDesc* description = mono_method_desc_new(":.ctor(long)", false);
    MonoMethod* constructor = mono_method_desc_search_in_class(description, klass);
    mono_method_desc_free(description);
    if (constructor == nullptr)
    {
        ok = false;
        return nullptr;
    }
    // The constructor runs on the data inside the box, so the box itself holds the finished value.
    // Ticks outside DateTime's range make the constructor throw, which clears `ok`.
    MonoObject* boxed = mono_object_new(mono_domain_get(), klass);
    ScriptingInvocation invocation(constructor);
    invocation.SetObject(static_cast<MonoObject*>(mono_object_unbox(boxed)));
    invocation.SetLogException(false);
    invocation.AddValue(&ticks);
    MonoObject* exception = nullptr;
    invocation.Invoke(&exception);
    if (exception != nullptr)
        ok = false;
    return boxed;
}

// Calls the collection's Add with one item; ok false after an exception.
void CallAdd(MonoMethod* add, MonoObject* collection, bool& ok, MonoObject* first, MonoObject* second = nullptr)
{
    ScriptingInvocation invocation(add);
    invocation.SetObject(collection);
    invocation.SetLogException(false);
    invocation.AddObject(first);
    // A null second argument selects the one-argument Add of a list; with a key and a value this
    // is the Add of a dictionary.
    if (second != nullptr)
        invocation.AddObject(second);
    MonoObject* exception = nullptr;
    invocation.Invoke(&exception);
    if (exception != nullptr)
        ok = false;
}

// Mono copies as many bytes as the class's value takes, so T must have exactly that size: uint8_t
// for Byte, MonoBoolean for Boolean.
template <typename T>
MonoObject* Box(MonoClass* klass, T value)
{
    return mono_value_box(mono_domain_get(), klass, &value);
}

// Nothing is checked here: the object must be non-null and a box of a type laid out as T, so
// callers test the class first or know the method's return type.
template <typename T>
T Unbox(MonoObject* object)
{
    return *static_cast<T*>(mono_object_unbox(object));
}

// Walks an enumerable, calling visit with each IEnumerator; false when a call failed.
template <typename Visit>
bool Enumerate(MonoObject* enumerable, Visit visit)
{
    // This flag is local and covers only the enumerator calls. Callers learn of a failure from the
    // return value, which is true only once MoveNext has answered false; an empty enumerable
    // therefore gives true without a visit.
    bool ok = true;
    MonoObject* enumerator = CallVirtual(CoreClass("System.Collections", "IEnumerable"), "GetEnumerator", 0, enumerable, ok);
    if (!ok || enumerator == nullptr)
        return false;
    MonoClass* enumeratorInterface = CoreClass("System.Collections", "IEnumerator");
    while (true)
    {
        MonoObject* more = CallVirtual(enumeratorInterface, "MoveNext", 0, enumerator, ok);
        if (!ok || more == nullptr)
            return false;
        if (!Unbox<MonoBoolean>(more))
            return true;
        if (!visit(enumerator))
            return false;
    }
}

// After a failure the result may hold the entries read so far, so it means something only while
// `ok` is true.
PropertyListValue DictionaryFromManaged(MonoObject* dictionary, bool& ok)
{
    PropertyListValue result = PropertyListValue::MakeDictionary();
    MonoClass* entries = CoreClass("System.Collections", "IDictionaryEnumerator");
    // IDictionary.GetEnumerator gives an IDictionaryEnumerator: read its Key and Value.
    MonoObject* enumerator = CallVirtual(CoreClass("System.Collections", "IDictionary"), "GetEnumerator", 0, dictionary, ok);
    if (!ok || enumerator == nullptr)
    {
        ok = false;
        return result;
    }
    MonoClass* enumeratorInterface = CoreClass("System.Collections", "IEnumerator");
    while (ok)
    {
        MonoObject* more = CallVirtual(enumeratorInterface, "MoveNext", 0, enumerator, ok);
        if (!ok || more == nullptr || !Unbox<MonoBoolean>(more))
            break;
        MonoObject* key = CallVirtual(entries, "get_Key", 0, enumerator, ok);
        MonoObject* value = CallVirtual(entries, "get_Value", 0, enumerator, ok);
        if (!ok)
            break;
        // Keys are checked before the cast to MonoString below; a single key of another class,
        // such as a boxed int, fails the whole dictionary.
        if (key == nullptr || mono_object_get_class(key) != mono_get_string_class())
        {
            ok = false;
            break;
        }
        // An entry with a null value is left out without an error: {"a": null, "b": 1} becomes a
        // dictionary with only "b".
        if (value == nullptr)
            continue;
        PropertyListValue converted = PropertyListFromManagedValue(value, ok);
        if (ok && !converted.IsNull())
            result.GetDictionary()[ManagedStringToStdString(reinterpret_cast<MonoString*>(key))] = converted;
    }
    return result;
}

// The first item decides the kind. Bytes 1, 2 become data of two bytes; a byte followed by an int
// fails; an int followed by a byte fails too, because a lone byte has no conversion. An empty list
// becomes an empty array, even if it was made from empty data.
PropertyListValue ListFromManaged(MonoObject* list, bool& ok)
{
    MonoObject* countObject = CallVirtual(CoreClass("System.Collections", "ICollection"), "get_Count", 0, list, ok);
    if (!ok || countObject == nullptr)
    {
        ok = false;
        return PropertyListValue();
    }
    const int count = Unbox<int32_t>(countObject);
    bool isData = false;
    if (count > 0)
    {
        int32_t zero = 0;
        MonoObject* first = CallVirtual(CoreClass("System.Collections", "IList"), "get_Item", 1, list, ok, &zero);
        isData = ok && first != nullptr && mono_object_get_class(first) == mono_get_byte_class();
    }
    MonoClass* enumeratorInterface = CoreClass("System.Collections", "IEnumerator");
    std::vector<uint8_t> bytes;
    PropertyListValue::Array items;
    // When reading the first item failed, the walk is skipped and the failure branch below is
    // taken.
    const bool walked = ok && Enumerate(list, [&](MonoObject* enumerator) {
        MonoObject* item = CallVirtual(enumeratorInterface, "get_Current", 0, enumerator, ok);
        if (!ok)
            return false;
        if (isData)
        {
            // The assignment clears `ok` and also yields the false that stops the walk.
            if (item == nullptr || mono_object_get_class(item) != mono_get_byte_class())
                return ok = false;
            bytes.push_back(Unbox<uint8_t>(item));
            return true;
        }
        if (item == nullptr)
            return true;
        PropertyListValue converted = PropertyListFromManagedValue(item, ok);
        if (ok && !converted.IsNull())
            items.push_back(converted);
        return ok;
    });
    // A failure of the enumerator itself shows only in Enumerate's result, so it is copied into
    // `ok` here.
    if (!walked)
    {
        ok = false;
        return PropertyListValue();
    }
    return isData ? PropertyListValue::MakeData(bytes) : PropertyListValue::MakeArray(items);
}
} // namespace


// Null has two meanings: with `ok` false the conversion failed, with `ok` still true the value was
// a number without a managed form. Callers must test `ok` before they treat null as an entry to
// drop.
MonoObject* ManagedValueFromPropertyList(const PropertyListValue& value, bool& ok)
{
    switch (value.GetKind())
    {
        case PropertyListValue::kDictionary:
        {
            MonoClass* klass = CoreClass("System.Collections", "Hashtable");
            MonoObject* table = NewObject(klass);
            MonoMethod* add = mono_class_get_method_from_name(klass, "Add", 2);
            for (const auto& [key, item] : value.GetDictionary())
            {
                MonoObject* converted = ManagedValueFromPropertyList(item, ok);
                if (!ok)
                    return nullptr;
                if (converted == nullptr)
                    continue;
                CallAdd(add, table, ok, reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(key)), converted);
                if (!ok)
                    return nullptr;
            }
            return table;
        }
        case PropertyListValue::kArray:
        // Both kinds become an ArrayList. Data {1, 2} turns into two boxed bytes, and
        // ListFromManaged recognises it as data again by its first item.
        case PropertyListValue::kData:
        {
            MonoClass* klass = CoreClass("System.Collections", "ArrayList");
            MonoObject* list = NewObject(klass);
            MonoMethod* add = mono_class_get_method_from_name(klass, "Add", 1);
            auto append = [&](MonoObject* item) { CallAdd(add, list, ok, item); };
            if (value.GetKind() == PropertyListValue::kData)
            {
                for (uint8_t byte : value.GetData())
                    append(Box(mono_get_byte_class(), byte));
            }
            else
            {
                for (const PropertyListValue& item : value.GetArray())
                {
                    MonoObject* converted = ManagedValueFromPropertyList(item, ok);
                    // After a failure the loop runs on but appends nothing more, as `ok` stays
                    // false; the partial list is then discarded at the return.
                    if (ok && converted != nullptr)
                        append(converted);
                }
            }
            return ok ? list : nullptr;
        }
        case PropertyListValue::kString: return reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(value.GetString()));
        case PropertyListValue::kDate:
            // The cast cuts toward zero before the base is added, so parts of a tick are lost:
            // 0.25 seconds adds 2,500,000 ticks, and 0.00000015 seconds adds 1.
            return NewDateTime(static_cast<int64_t>(value.GetDate() * kTicksPerSecond) + kTicksAt2001, ok);
        case PropertyListValue::kNumber:
        {
            // The encoding, not the numeric value, picks the managed type: a number stored as "c"
            // becomes a bool, and 1 stored as "q" a long rather than an int.
            const std::string& type = value.GetObjCType();
            if (type == "c")
                return Box(mono_get_boolean_class(), MonoBoolean(value.GetBool()));
            if (type == "d")
                return Box(mono_get_double_class(), value.GetDouble());
            if (type == "f")
                return Box(mono_get_single_class(), static_cast<float>(value.GetDouble()));
            if (type == "i")
                return Box(mono_get_int32_class(), value.GetInt32());
            if (type == "q")
                return Box(mono_get_int64_class(), value.GetInt64());
            return nullptr; // an encoding without a managed form: the entry is dropped
        }
        case PropertyListValue::kNull: break;
    }
    ok = false;
    return nullptr;
}

// Containers are matched by interface, so any class that implements IDictionary or IList is
// accepted. Scalars are matched by exact class, so a boxed enum, short or byte reaches the end and
// clears `ok`. A null object gives a null value and leaves `ok` alone.
PropertyListValue PropertyListFromManagedValue(MonoObject* value, bool& ok)
{
    if (value == nullptr)
        return PropertyListValue();
    MonoClass* klass = mono_object_get_class(value);
    if (mono_class_is_assignable_from(CoreClass("System.Collections", "IDictionary"), klass))
        return DictionaryFromManaged(value, ok);
    // Managed arrays implement IList as well, so a byte[] takes this path and becomes data.
    if (mono_class_is_assignable_from(CoreClass("System.Collections", "IList"), klass))
        return ListFromManaged(value, ok);
    if (klass == mono_get_string_class())
        return PropertyListValue::MakeString(ManagedStringToStdString(reinterpret_cast<MonoString*>(value)));
    if (klass == CoreClass("System", "DateTime"))
    {
        // A local time is turned into UTC first, since the base it is measured from is UTC.
        MonoObject* universal = CallVirtual(klass, "ToUniversalTime", 0, value, ok);
        MonoObject* ticks = ok && universal != nullptr ? CallVirtual(klass, "get_Ticks", 0, universal, ok) : nullptr;
        if (!ok || ticks == nullptr)
            return ok = false, PropertyListValue();
        // The subtraction is done on integers because present-day tick counts, above 6e17, exceed
        // what a double holds exactly (about 9e15). Ticks of kTicksAt2001 + 15,000,000 give 1.5.
        return PropertyListValue::MakeDate(static_cast<double>(Unbox<int64_t>(ticks) - kTicksAt2001) / kTicksPerSecond);
    }
    if (klass == mono_get_int32_class())
        return PropertyListValue::MakeInt32(Unbox<int32_t>(value));
    if (klass == mono_get_int64_class())
        return PropertyListValue::MakeInt64(Unbox<int64_t>(value));
    if (klass == mono_get_single_class())
        return PropertyListValue::MakeFloat(Unbox<float>(value));
    if (klass == mono_get_double_class())
        return PropertyListValue::MakeDouble(Unbox<double>(value));
    if (klass == mono_get_boolean_class())
        return PropertyListValue::MakeBool(Unbox<MonoBoolean>(value) != 0);
    ok = false;
    return PropertyListValue();
}
