/*
 * Keeps, copies, compares and searches a tree of field layouts. Children live in a std::list, so a
 * node's address stays valid while siblings are appended, which the parent pointers rely on.
 * Copying and comparing recurse through the children and leave out where the values lay. New
 * children go through AddChild, which sets their parent link.
 */
#include "Runtime/Serialize/TypeTree.h"

#include <cstring>

#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

TypeTree::TypeTree() = default;

// Parent, byte offset and data address keep their member defaults, so a copied subtree starts out
// detached.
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
    auto mine = m_Children.begin();
    auto theirs = other.m_Children.begin();
    for (; mine != m_Children.end() && theirs != other.m_Children.end(); ++mine, ++theirs)
    {
        mine->CopyLayoutFrom(*theirs);
        mine->m_Parent = this;
    }
    // At most one of the two steps below has work: going from three children to two destroys the
    // third, going from three to five appends two.
    m_Children.erase(mine, m_Children.end());
    for (; theirs != other.m_Children.end(); ++theirs)
        AddChild().CopyLayoutFrom(*theirs);
}

bool TypeTree::operator==(const TypeTree& other) const
{
    if (m_ByteSize != other.m_ByteSize || m_FieldName != other.m_FieldName || m_TypeName != other.m_TypeName || m_Version != other.m_Version)
        return false;
    if ((m_MetaFlags & kAlignBytesFlag) != (other.m_MetaFlags & kAlignBytesFlag))
        return false;
    if (m_Children.size() != other.m_Children.size())
        return false;
    // The counts are equal here, so testing one iterator is enough.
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
    ClearChildren();
    m_Parent = nullptr;
    Init();
}

void TypeTree::Init()
{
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

const TypeTree* TypeTree::FindByPath(const TypeTree& root, const char* path)
{
    const TypeTree* node = &root;
    for (;;)
    {
        const char* dot = std::strchr(path, '.');
        const size_t length = dot != nullptr ? size_t(dot - path) : std::strlen(path);
        const TypeTree* found = nullptr;
        for (const TypeTree& child : node->m_Children)
        {
            // Without the length test a path part "siz" would match a child called "size".
            if (child.m_FieldName.size() == length && child.m_FieldName.compare(0, length, path, length) == 0)
            {
                found = &child;
                break;
            }
        }
        if (found == nullptr || dot == nullptr)
            return found;
        // The search does not come back to this level: if two siblings share the name, only the
        // first one's children are tried for the rest of the path.
        node = found;
        path = dot + 1;
    }
}
