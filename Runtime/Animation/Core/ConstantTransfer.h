#pragma once

// The field walks shared by every constant record, for the four transfer kinds of the constants
// (stream read and write, type tree, blob building; the reference remap visits nothing).
//
// - float4 and xform inline; an OffsetPtr as its target, which a stream never lacks: a null one is
//   given a default record from the transfer's allocator first (reading and writing alike);
// - a blob array as its count, then the elements (an array of OffsetPtr as their targets); a read
//   always makes a new array, and checks the count against the bytes left before anything is
//   allocated;
// - a fixed array ("staticvector") as its count N, then N elements; a read keeps at most N and
//   consumes the rest.
//
// The transfer's user data is the dadarir allocator that records come from.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/BlobBuildTransfer.h"
#include "Runtime/Animation/Core/XForm.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/OffsetPtr.h"
#include "Runtime/Serialize/TransferNode.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

namespace dadarir
{
template<class TransferFunction>
memory::Allocator& TransferAllocator(TransferFunction& transfer)
{
    return *static_cast<memory::Allocator*>(transfer.GetUserData());
}

// The type name of a scalar field in a constant's type tree.
template<class T>
constexpr const char* ConstantScalarTypeName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "SInt32";
    else
    {
        static_assert(std::is_same_v<T, uint32_t>);
        return "UInt32";
    }
}

template<class TransferFunction, class T>
void TransferScalar(TransferFunction& transfer, T& value, const char* name)
{
    if constexpr (IsBlobBuilding<TransferFunction>())
        transfer.Transfer(value, name);
    else
        transfer.TransferWithTypeString(value, name, ConstantScalarTypeName<T>());
}

template<class TransferFunction>
void TransferFloat4(TransferFunction& transfer, float4& v, const char* name)
{
    if constexpr (IsBlobBuilding<TransferFunction>())
        transfer.TransferPlain(&v, sizeof(v), alignof(float4));
    else
        TransferNode(transfer, &v, name, "float4", 0, [&] {
            transfer.Transfer(v.x, "x");
            transfer.Transfer(v.y, "y");
            transfer.Transfer(v.z, "z");
            transfer.Transfer(v.w, "w");
        });
}

template<class TransferFunction>
void TransferXForm(TransferFunction& transfer, xform& x, const char* name)
{
    if constexpr (IsBlobBuilding<TransferFunction>())
        transfer.TransferPlain(&x, sizeof(x), alignof(xform));
    else
        TransferNode(transfer, &x, name, "xform", 0, [&] {
            TransferFloat4(transfer, x.t, "t");
            TransferFloat4(transfer, x.q, "q");
            TransferFloat4(transfer, x.s, "s");
        });
}

// A two-float element (a position in a blend tree's parameter plane).
template<class TransferFunction>
void TransferVector2(TransferFunction& transfer, Vector2f& v, const char* name)
{
    if constexpr (IsBlobBuilding<TransferFunction>())
        transfer.TransferPlain(&v, sizeof(v), alignof(Vector2f));
    else
        TransferNode(transfer, &v, name, "Vector2f", 0, [&] {
            transfer.Transfer(v.x, "x");
            transfer.Transfer(v.y, "y");
        });
}

template<class T>
struct IsOffsetPtr : std::false_type
{
};
template<class T>
struct IsOffsetPtr<OffsetPtr<T>> : std::true_type
{
    using Target = T;
};

template<class TransferFunction, class T>
void TransferOffsetPtr(TransferFunction& transfer, OffsetPtr<T>& pointer, const char* name);

// A record's fields as a node of its own type (a nested record, a pointer's target, an element).
template<class TransferFunction, class T>
void TransferRecord(TransferFunction& transfer, T& record, const char* name)
{
    if constexpr (IsBlobBuilding<TransferFunction>())
    {
        transfer.BeginRecord(&record, sizeof(T), alignof(T));
        record.Transfer(transfer);
        transfer.EndRecord();
    }
    else
        TransferNode(transfer, &record, name, T::GetTypeString(), 0, T::kTypeTreeVersion, [&] { record.Transfer(transfer); });
}

// An element of an array: a scalar, a float4 or xform, or a record.
template<class TransferFunction, class T>
void TransferElement(TransferFunction& transfer, T& element, const char* name)
{
    if constexpr (std::is_arithmetic_v<T>)
        TransferScalar(transfer, element, name);
    else if constexpr (std::is_same_v<T, float4>)
        TransferFloat4(transfer, element, name);
    else if constexpr (std::is_same_v<T, xform>)
        TransferXForm(transfer, element, name);
    else if constexpr (std::is_same_v<T, Vector2f>)
        TransferVector2(transfer, element, name);
    else if constexpr (IsOffsetPtr<T>::value)
        TransferOffsetPtr(transfer, element, name);
    else
        TransferRecord(transfer, element, name);
}

// Fewest stream bytes one element takes: bounds the counts read.
template<class T>
constexpr uint32_t StreamMinimumSize()
{
    if constexpr (std::is_arithmetic_v<T>)
        return sizeof(T);
    else if constexpr (std::is_same_v<T, float4> || std::is_same_v<T, xform> || std::is_same_v<T, Vector2f>)
        return sizeof(T);
    else if constexpr (IsOffsetPtr<T>::value)
        return IsOffsetPtr<T>::Target::kStreamMinimumSize;
    else
        return T::kStreamMinimumSize;
}

template<class TransferFunction, class T>
void TransferOffsetPtr(TransferFunction& transfer, OffsetPtr<T>& pointer, const char* name)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, "OffsetPtr", &pointer, 0);
        if (pointer.IsNull())
        {
            T scratch;
            TransferRecord(transfer, scratch, "data");
        }
        else
            TransferRecord(transfer, *pointer, "data");
        transfer.EndNode();
    }
    else if constexpr (IsBlobBuilding<TransferFunction>())
    {
        transfer.WritePointer(!pointer.IsNull(), alignof(T));
        if (!pointer.IsNull())
            TransferRecord(transfer, *pointer, "data");
    }
    else
    {
        if (pointer.IsNull())
        {
            T* made = Construct<T>(TransferAllocator(transfer));
            if (made == nullptr)
                return;
            pointer.Set(made);
        }
        TransferRecord(transfer, *pointer, "data");
    }
}

// The stream read of an array's count and a new array of that many default elements (none for 0,
// or for a count the bytes left cannot hold).
template<class TransferFunction, class T>
bool ReadArrayCount(TransferFunction& transfer, uint32_t& count, OffsetPtr<T>& data)
{
    const bool fits = transfer.ReadCount(count, StreamMinimumSize<T>());
    T* elements = fits ? ConstructArray<T>(TransferAllocator(transfer), count) : nullptr;
    if (elements == nullptr)
        count = 0;
    data.Set(elements);
    return fits;
}

template<class TransferFunction, class T>
void ReadArrayElements(TransferFunction& transfer, uint32_t count, T* elements)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        for (uint32_t i = 0; i < count; ++i)
            TransferScalar(transfer, elements[i], "data");
    }
    else if constexpr (std::is_arithmetic_v<T>)
    {
        if (count > 0)
            transfer.ReadBytes(elements, size_t(count) * sizeof(T));
    }
    else
        for (uint32_t i = 0; i < count; ++i)
            TransferElement(transfer, elements[i], "data");
}

// The type tree of an array of T: "Array" with "size" and one "data" element.
template<class TransferFunction, class T>
void DescribeArray(TransferFunction& transfer, const char* name, const char* typeName, T* first)
{
    transfer.BeginNode(name, typeName, first, 0);
    transfer.BeginArrayNode("Array", "Array", nullptr, 0);
    if (first != nullptr)
        TransferElement(transfer, *first, "data");
    else
    {
        T scratch{};
        TransferElement(transfer, scratch, "data");
    }
    transfer.EndArrayNode();
    transfer.EndNode();
}

template<class TransferFunction, class T>
void WriteArray(TransferFunction& transfer, uint32_t count, T* elements)
{
    transfer.WriteInt32(int32_t(count));
    for (uint32_t i = 0; i < count; ++i)
        TransferElement(transfer, elements[i], "data");
}

// A blob array: count, then an OffsetPtr to count elements. countName names the count in the blob
// layout, where it is a field of its own.
template<class TransferFunction, class T>
void TransferBlobArray(TransferFunction& transfer, uint32_t& count, OffsetPtr<T>& data, const char* name, const char* countName)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
        DescribeArray(transfer, name, "vector", data.Get());
    else if constexpr (IsBlobBuilding<TransferFunction>())
    {
        transfer.Transfer(count, countName);
        transfer.WritePointer(count > 0, alignof(T));
        if (count > 0)
        {
            transfer.BeginArray(data.Get(), sizeof(T) * count, alignof(T));
            for (uint32_t i = 0; i < count; ++i)
                TransferElement(transfer, data[i], "data");
            transfer.EndArray();
        }
    }
    else if constexpr (TransferFunction::IsReading())
    {
        ReadArrayCount(transfer, count, data);
        ReadArrayElements(transfer, count, data.Get());
        if constexpr (std::is_same_v<T, bool>)
            transfer.Align();
    }
    else
    {
        WriteArray(transfer, count, data.Get());
        if constexpr (std::is_same_v<T, bool>)
            transfer.Align();
    }
}

// The second of two arrays sharing one count (read first by the other): in the stream it carries
// the count again. A read whose second count differs keeps no node of either array and marks the
// stream as damaged, so the record is known to be out of step.
template<class TransferFunction, class T, class U>
void TransferSharedCountArray(TransferFunction& transfer, uint32_t& count, OffsetPtr<T>& first, OffsetPtr<U>& data, const char* name)
{
    if constexpr (TransferFunction::IsReading())
    {
        uint32_t own = 0;
        const bool fits = transfer.ReadCount(own, StreamMinimumSize<U>());
        if (!fits || own != count)
        {
            count = 0;
            first.Set(nullptr);
            data.Set(nullptr);
            uint32_t damaged = 0xFFFFFFFFu;
            transfer.CheckCount(damaged, 0xFFFFFFFFu);
            return;
        }
        U* elements = ConstructArray<U>(TransferAllocator(transfer), count);
        if (elements == nullptr && count > 0)
        {
            count = 0;
            first.Set(nullptr);
        }
        data.Set(elements);
        ReadArrayElements(transfer, count, elements);
    }
    else if constexpr (IsBlobBuilding<TransferFunction>())
    {
        transfer.WritePointer(count > 0, alignof(U));
        if (count > 0)
        {
            transfer.BeginArray(data.Get(), sizeof(U) * count, alignof(U));
            for (uint32_t i = 0; i < count; ++i)
                TransferElement(transfer, data[i], "data");
            transfer.EndArray();
        }
    }
    else
        TransferBlobArray(transfer, count, data, name, nullptr);
}

// N elements in place, streamed as a count and the elements.
template<class TransferFunction, class T, int N>
void TransferStaticVector(TransferFunction& transfer, T (&elements)[N], const char* name)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
        DescribeArray(transfer, name, "staticvector", &elements[0]);
    else if constexpr (IsBlobBuilding<TransferFunction>())
        transfer.TransferPlain(elements, sizeof(elements), alignof(T));
    else if constexpr (TransferFunction::IsReading())
    {
        uint32_t count = 0;
        if (!transfer.ReadCount(count, StreamMinimumSize<T>()))
            return;
        for (uint32_t i = 0; i < count; ++i)
        {
            T dropped{};
            TransferElement(transfer, i < uint32_t(N) ? elements[i] : dropped, "data");
        }
    }
    else
        WriteArray(transfer, uint32_t(N), elements);
}
} // namespace dadarir
