#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Utilities/dynamic_array.h"

// How each C++ type is transferred. The one field walk of a class calls
// transfer.Transfer(field, "m_Name", metaFlags) for every serialized field; the transfer kind asks
// these traits for the field's type name (type-tree kind) and how to walk its value.
//
// A structure takes part by declaring, with DECLARE_SERIALIZE, its type name and a templated
// Transfer member:
//
//     struct Keyframe
//     {
//         DECLARE_SERIALIZE_FIXED_LAYOUT(Keyframe)
//         float time, value, inSlope, outSlope;
//     };
//     template<class TransferFunction> void Keyframe::Transfer(TransferFunction& transfer)
//     {
//         transfer.Transfer(time, "time"); ...
//     }
//
// kSerializeMightContainPPtr false lets the remap kind skip a type; kSerializeFixedLayout true
// (only scalars, in memory exactly as encoded, no padding) lets arrays of it move in one copy;
// kSerializeMinimumEncodedSize (default 1) bounds element counts read from data.

#define DECLARE_SERIALIZE(TypeName) \
    static const char* GetTypeString() { return #TypeName; } \
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

#define DECLARE_SERIALIZE_NO_PPTR(TypeName) \
    DECLARE_SERIALIZE(TypeName) \
    static constexpr bool kSerializeMightContainPPtr = false;

#define DECLARE_SERIALIZE_FIXED_LAYOUT(TypeName) \
    DECLARE_SERIALIZE_NO_PPTR(TypeName) \
    static constexpr bool kSerializeFixedLayout = true;

template<class T>
constexpr bool StructMightContainPPtr()
{
    if constexpr (requires { T::kSerializeMightContainPPtr; })
        return T::kSerializeMightContainPPtr;
    else
        return true;
}

template<class T>
constexpr bool StructHasFixedLayout()
{
    if constexpr (requires { T::kSerializeFixedLayout; })
        return T::kSerializeFixedLayout;
    else
        return false;
}

template<class T>
constexpr uint32_t StructMinimumEncodedSize()
{
    if constexpr (requires { T::kSerializeMinimumEncodedSize; })
        return T::kSerializeMinimumEncodedSize;
    else if constexpr (StructHasFixedLayout<T>())
        return uint32_t(sizeof(T));
    else
        return 1;
}

// Structures (and every type that brings its own Transfer).
template<class T, class Enable = void>
struct SerializeTraits
{
    typedef T value_type;
    static const char* GetTypeString(const T*) { return T::GetTypeString(); }
    template<class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer) { data.Transfer(transfer); }
    static constexpr bool kMightContainPPtr = StructMightContainPPtr<T>();
    static constexpr bool kFixedLayout = StructHasFixedLayout<T>();
    // Fewest bytes one value can take in a stream: bounds counts read from data. A structure may
    // state it as kSerializeMinimumEncodedSize.
    static constexpr uint32_t kMinimumEncodedSize = StructMinimumEncodedSize<T>();
};

// Scalars: little-endian, their width, no padding of their own.
template<class T>
struct SerializeTraitsBasic
{
    typedef T value_type;
    template<class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer) { transfer.TransferBasicData(data); }
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kFixedLayout = true;
    static constexpr uint32_t kMinimumEncodedSize = uint32_t(sizeof(T));
};

#define VEZER_SERIALIZE_BASIC_TYPE(Type, Name) \
    template<> struct SerializeTraits<Type> : SerializeTraitsBasic<Type> \
    { \
        static const char* GetTypeString(const Type*) { return Name; } \
    };

VEZER_SERIALIZE_BASIC_TYPE(bool, "bool")
VEZER_SERIALIZE_BASIC_TYPE(char, "char")
VEZER_SERIALIZE_BASIC_TYPE(signed char, "SInt8")
VEZER_SERIALIZE_BASIC_TYPE(unsigned char, "UInt8")
VEZER_SERIALIZE_BASIC_TYPE(short, "SInt16")
VEZER_SERIALIZE_BASIC_TYPE(unsigned short, "UInt16")
VEZER_SERIALIZE_BASIC_TYPE(int, "int")
VEZER_SERIALIZE_BASIC_TYPE(unsigned int, "UInt32")
VEZER_SERIALIZE_BASIC_TYPE(long, "SInt64")
VEZER_SERIALIZE_BASIC_TYPE(unsigned long, "UInt64")
VEZER_SERIALIZE_BASIC_TYPE(long long, "SInt64")
VEZER_SERIALIZE_BASIC_TYPE(unsigned long long, "UInt64")
VEZER_SERIALIZE_BASIC_TYPE(float, "float")
VEZER_SERIALIZE_BASIC_TYPE(double, "double")
#undef VEZER_SERIALIZE_BASIC_TYPE

static_assert(sizeof(long) == 8, "the 64-bit scalar names assume an LP64 host");

// Enumerations: their underlying integer, named as it is.
template<class T>
struct SerializeTraits<T, std::enable_if_t<std::is_enum_v<T>>> : SerializeTraitsBasic<T>
{
    static const char* GetTypeString(const T*) { return SerializeTraits<std::underlying_type_t<T>>::GetTypeString(nullptr); }
};

// Strings: int32 length, the bytes, no terminator, then alignment to 4 in every kind.
template<>
struct SerializeTraits<std::string>
{
    typedef std::string value_type;
    static const char* GetTypeString(const std::string*) { return "string"; }
    template<class TransferFunction>
    static void Transfer(std::string& data, TransferFunction& transfer) { transfer.TransferString(data); }
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kFixedLayout = false;
    static constexpr uint32_t kMinimumEncodedSize = 4;
};

// Containers: int32 count, then the elements (sets in ascending order, maps by ascending key).
template<class T, class Allocator>
struct SerializeTraits<std::vector<T, Allocator>>
{
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no addressable elements; use a vector of UInt8");
    typedef std::vector<T, Allocator> container;
    typedef T value_type;
    static const char* GetTypeString(const container*) { return "vector"; }
    template<class TransferFunction>
    static void Transfer(container& data, TransferFunction& transfer) { transfer.TransferSTLStyleArray(data); }
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
    static constexpr bool kFixedLayout = false;
    static constexpr uint32_t kMinimumEncodedSize = 4;
    static void ResizeForRead(container& data, size_t size) { data.resize(size); }
    // True when the array holds size elements already, in storage a read may write.
    static bool IsReadyForRead(const container& data, size_t size) { return data.size() == size; }
    // Contents that lie in a resource image: copied.
    static void AssignFromImage(container& data, const T* first, size_t count) { data.assign(first, first + count); }
};

template<class T>
struct SerializeTraits<dynamic_array<T>>
{
    typedef dynamic_array<T> container;
    typedef T value_type;
    static const char* GetTypeString(const container*) { return "vector"; }
    template<class TransferFunction>
    static void Transfer(container& data, TransferFunction& transfer) { transfer.TransferSTLStyleArray(data); }
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
    static constexpr bool kFixedLayout = false;
    static constexpr uint32_t kMinimumEncodedSize = 4;
    // Bytes borrowed from a resource image belong to the image: a read from the stream lets them
    // go and takes storage of the array's own.
    static bool IsReadyForRead(const container& data, size_t size) { return data.size() == size && data.owns_data(); }
    static void ResizeForRead(container& data, size_t size)
    {
        if (!data.owns_data())
            data.clear();
        if constexpr (std::is_trivially_copyable_v<T>)
            data.resize_uninitialized(size); // every element is read right after
        else
            data.resize_initialized(size);
    }
    // Contents that lie in a resource image: the array borrows the image's bytes (it does not own
    // them and never frees them) when they are aligned for T, else copies them.
    static void AssignFromImage(container& data, const T* first, size_t count)
    {
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            if (reinterpret_cast<uintptr_t>(first) % alignof(T) == 0)
            {
                T* lent = const_cast<T*>(first);
                data.assign_external(lent, lent + count);
                return;
            }
        }
        data.assign(first, first + count);
    }
};

template<class T, class Compare, class Allocator>
struct SerializeTraits<std::set<T, Compare, Allocator>>
{
    typedef std::set<T, Compare, Allocator> container;
    typedef T value_type;
    static const char* GetTypeString(const container*) { return "set"; }
    template<class TransferFunction>
    static void Transfer(container& data, TransferFunction& transfer) { transfer.TransferSTLStyleSet(data); }
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
    static constexpr bool kFixedLayout = false;
    static constexpr uint32_t kMinimumEncodedSize = 4;
};

template<class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::map<Key, Value, Compare, Allocator>>
{
    typedef std::map<Key, Value, Compare, Allocator> container;
    typedef std::pair<Key, Value> value_type;
    static const char* GetTypeString(const container*) { return "map"; }
    template<class TransferFunction>
    static void Transfer(container& data, TransferFunction& transfer) { transfer.TransferSTLStyleMap(data); }
    static constexpr bool kMightContainPPtr = SerializeTraits<Key>::kMightContainPPtr || SerializeTraits<Value>::kMightContainPPtr;
    static constexpr bool kFixedLayout = false;
    static constexpr uint32_t kMinimumEncodedSize = 4;
};

template<class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::multimap<Key, Value, Compare, Allocator>>
{
    typedef std::multimap<Key, Value, Compare, Allocator> container;
    typedef std::pair<Key, Value> value_type;
    static const char* GetTypeString(const container*) { return "map"; }
    template<class TransferFunction>
    static void Transfer(container& data, TransferFunction& transfer) { transfer.TransferSTLStyleMap(data); }
    static constexpr bool kMightContainPPtr = SerializeTraits<Key>::kMightContainPPtr || SerializeTraits<Value>::kMightContainPPtr;
    static constexpr bool kFixedLayout = false;
    static constexpr uint32_t kMinimumEncodedSize = 4;
};

// Pairs: first, then second.
template<class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    typedef std::pair<First, Second> value_type;
    static const char* GetTypeString(const value_type*) { return "pair"; }
    template<class TransferFunction>
    static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
    static constexpr bool kMightContainPPtr = SerializeTraits<First>::kMightContainPPtr || SerializeTraits<Second>::kMightContainPPtr;
    static constexpr bool kFixedLayout = false;
    static constexpr uint32_t kMinimumEncodedSize = SerializeTraits<First>::kMinimumEncodedSize + SerializeTraits<Second>::kMinimumEncodedSize;
};
