/*
 * Builds a type tree from nested begin and end calls, with m_Current pointing at the open node.
 * The first begin opens the root, later ones append a child to the open node, and an end adds the
 * closed node's size to its parent and moves back up. Begins and ends must therefore pair up, and
 * version, size and align calls act on whichever node is open at that moment.
 */
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& root, uint32_t options, const void* objectAddress, size_t objectSize)
    : TransferBase(options), m_Root(root), m_ObjectAddress(static_cast<const uint8_t*>(objectAddress)), m_ObjectSize(objectSize)
{
}

void TypeTreeTransfer::BeginNode(const char* fieldName, const char* typeName, const void* dataAddress, uint32_t metaFlags)
{
    TypeTree* node;
    if (m_Current == nullptr)
    {
        node = &m_Root;
        node->m_Parent = nullptr;
        node->m_MetaFlags = metaFlags;
    }
    else
    {
        // A child inherits the flags its parent has at this moment. The any-child-aligns bit is
        // masked out because it travels upwards only, through AlignNode and EndNode.
        node = &m_Current->AddChild();
        node->m_MetaFlags = (metaFlags | m_Current->m_MetaFlags) & ~uint32_t(kAnyChildUsesAlignBytesFlag);
    }
    node->m_FieldName = fieldName;
    node->m_TypeName = typeName;
    node->m_ByteSize = 0;

    // A node skipped here uses up no number, so the indices of the others stay consecutive.
    if ((node->m_MetaFlags & kNoIndexFlag) != 0 && HasOption(kTransferSkipIndexOfUnindexedNodes))
        node->m_Index = -1;
    else
        node->m_Index = m_NodeCounter++;

    m_Current = node;

    const uint8_t* address = static_cast<const uint8_t*>(dataAddress);
    // For an object at 1000 with 64 bytes, address 1016 records 16, while 1064 is already outside
    // and leaves the offset untouched.
    if (address != nullptr && m_ObjectAddress != nullptr && address >= m_ObjectAddress && address < m_ObjectAddress + m_ObjectSize)
        node->m_ByteOffset = int32_t(address - m_ObjectAddress);
    node->m_DataAddress = const_cast<void*>(dataAddress);
}

void TypeTreeTransfer::EndNode()
{
    TypeTree* child = m_Current;
    TypeTree* parent = child->m_Parent;
    m_Current = parent;
    if (parent == nullptr)
        return;
    // Two 4-byte children give 8; one variable-sized child turns the sum into -1, and later
    // children cannot turn it back.
    if (child->m_ByteSize == -1 || parent->m_ByteSize == -1)
        parent->m_ByteSize = -1;
    else
        parent->m_ByteSize += child->m_ByteSize;
    if (child->m_MetaFlags & kAnyChildUsesAlignBytesFlag)
        parent->m_MetaFlags |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::BeginArrayNode(const char* fieldName, const char* typeName, const void* sizeAddress, uint32_t metaFlags)
{
    BeginNode(fieldName, typeName, nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    BeginNode("size", "SInt32", sizeAddress, 0);
    m_Current->m_ByteSize = 4;
    EndNode();
}

void TypeTreeTransfer::EndArrayNode()
{
    // Replaces the sum of count and element sizes, and must come before EndNode, which hands the
    // size to the parent.
    m_Current->m_ByteSize = -1;
    EndNode();
}

void TypeTreeTransfer::SetNodeVersion(int version)
{
    m_Current->m_Version = version;
}

void TypeTreeTransfer::AlignNode()
{
    if (m_Current->m_Children.empty())
        return;
    // The mark goes on the child closed last, so the call belongs after that child's EndNode,
    // while the parent is still open.
    m_Current->m_Children.back().m_MetaFlags |= kAlignBytesFlag;
    m_Current->m_MetaFlags |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::AddTypelessData(const char* fieldName, uint32_t metaFlags)
{
    BeginArrayNode(fieldName, "TypelessData", nullptr, metaFlags);
    BeginNode("data", "UInt8", nullptr, metaFlags);
    m_Current->m_ByteSize = 1;
    EndNode();
    m_TypelessMark = true;
    EndArrayNode();
    AlignNode();
}

void TypeTreeTransfer::TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags)
{
    AddTypelessData(name, metaFlags);
    ClearTypelessMark();
}

void TypeTreeTransfer::TransferString(std::string&)
{
    char scratch = 0;
    BeginArrayNode("Array", "Array", nullptr, kHiddenFieldFlag);
    Transfer(scratch, "data");
    EndArrayNode();
    AlignNode();
}

void TypeTreeTransfer::TransferPPtr(int32_t& instanceID)
{
    BeginNode("m_FileID", "SInt32", &instanceID, kHiddenFieldFlag);
    m_Current->m_ByteSize = 4;
    EndNode();
    BeginNode("m_PathID", "SInt32", nullptr, kHiddenFieldFlag);
    m_Current->m_ByteSize = 4;
    EndNode();
}
