#include "Runtime/Serialize/TypeTree.h"

#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

TypeTree::TypeTree() = default;

TypeTree::TypeTree(const TypeTree& other)
{
    CopyLayoutFrom(other);
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this != &other)
        CopyLayoutFrom(other);
    return *this;
}

void TypeTree::CopyLayoutFrom(const TypeTree& other)
{
    m_TypeName = other.m_TypeName;
    m_FieldName = other.m_FieldName;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlags = other.m_MetaFlags;
    m_Children.clear();
    for (const TypeTree& child : other.m_Children)
    {
        TypeTree& copy = AddChild();
        copy.CopyLayoutFrom(child);
    }
}

bool TypeTree::operator==(const TypeTree& other) const
{
    if (m_ByteSize != other.m_ByteSize || m_FieldName != other.m_FieldName || m_TypeName != other.m_TypeName || m_Version != other.m_Version)
        return false;
    if ((m_MetaFlags & kAlignBytesFlag) != (other.m_MetaFlags & kAlignBytesFlag))
        return false;
    if (m_Children.size() != other.m_Children.size())
        return false;
    for (auto a = m_Children.begin(), b = other.m_Children.begin(); a != m_Children.end(); ++a, ++b)
    {
        if (*a != *b)
            return false;
    }
    return true;
}

TypeTree& TypeTree::AddChild()
{
    TypeTree& child = m_Children.emplace_back();
    child.m_Parent = this;
    return child;
}

void TypeTree::Clear()
{
    m_Children.clear();
    m_Parent = nullptr;
    m_TypeName.clear();
    m_FieldName.clear();
    m_ByteSize = -1;
    m_Index = -1;
    m_IsArray = 0;
    m_Version = 1;
    m_MetaFlags = 0;
    m_ByteOffset = -1;
    m_DataAddress = nullptr;
}
