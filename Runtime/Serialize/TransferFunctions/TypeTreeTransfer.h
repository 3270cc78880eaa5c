#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

// Runs a field walk to describe it: one TypeTree node per field, children in transfer order.
// Byte sizes add up from the scalars (alignment padding is not counted); arrays and strings make
// every enclosing node variable-sized (-1). An array's element is described from a scratch value,
// so the dataAddress of nodes below an array's "data" is only meaningful during the transfer.
class TypeTreeTransfer : public TransferBase
{
public:
    // Fills root. objectAddress/objectSize bound the object whose field offsets are recorded; the
    // size is the class's registered object size.
    TypeTreeTransfer(TypeTree& root, uint32_t options, const void* objectAddress, size_t objectSize);

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return true; }

    template<class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(&data), metaFlags);
    }

    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, uint32_t metaFlags = 0)
    {
        BeginNode(name, typeName, &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndNode();
    }

    template<class T>
    void TransferBasicData(T&) { m_Current->m_ByteSize = int32_t(sizeof(T)); }

    void TransferString(std::string& data);
    void TransferPPtr(int32_t& instanceID);

    template<class Container>
    void TransferSTLStyleArray(Container&, uint32_t metaFlags = 0)
    {
        typename Container::value_type scratch{};
        BeginArrayNode("Array", "Array", nullptr, metaFlags);
        Transfer(scratch, "data");
        EndArrayNode();
    }
    template<class Container>
    void TransferSTLStyleSet(Container& data, uint32_t metaFlags = 0) { TransferSTLStyleArray(data, metaFlags); }
    template<class Container>
    void TransferSTLStyleMap(Container&, uint32_t metaFlags = 0)
    {
        typename SerializeTraits<Container>::value_type scratch{};
        BeginArrayNode("Array", "Array", nullptr, metaFlags);
        Transfer(scratch, "data");
        EndArrayNode();
    }

    // Typeless data: the count (described here as a "TypelessData" array of "UInt8"), then the bytes.
    void TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(uint32_t byteSize, void* data, uint32_t metaFlags = 0) {}

    // Records an alignment point after the field just transferred.
    void Align() { AlignNode(); }
    void SetVersion(int version) { SetNodeVersion(version); }

    void BeginNode(const char* fieldName, const char* typeName, const void* dataAddress, uint32_t metaFlags);
    void EndNode();
    void BeginArrayNode(const char* fieldName, const char* typeName, const void* sizeAddress, uint32_t metaFlags);
    void EndArrayNode();
    void SetNodeVersion(int version);
    void AlignNode();
    void AddTypelessData(const char* fieldName, uint32_t metaFlags);
    void ClearTypelessMark() { m_TypelessMark = false; }

    TypeTree* CurrentNode() const { return m_Current; }

private:
    TypeTree& m_Root;
    TypeTree* m_Current = nullptr;
    const uint8_t* m_ObjectAddress;
    size_t m_ObjectSize;
    int32_t m_NodeCounter = 0;
    bool m_TypelessMark = false;
};
