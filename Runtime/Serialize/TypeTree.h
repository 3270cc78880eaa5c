#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "Runtime/Utilities/MemoryManager.h"

// Node storage of type trees: every node is one list element under the type-tree label.
template<class T>
struct TypeTreeAllocator
{
    typedef T value_type;
    TypeTreeAllocator() = default;
    template<class U> TypeTreeAllocator(const TypeTreeAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(VEZER_MALLOC_ALIGNED(kMemTypeTree, n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t) { VEZER_FREE(kMemTypeTree, p); }
    template<class U> bool operator==(const TypeTreeAllocator<U>&) const { return true; }
};

// The layout of one transferred field, built by the type-tree transfer kind: its type and field
// name, byte size (-1 when variable), pre-order index, flags, and where its value lay during the
// transfer that built it. The root stands for the object ("Base", class name).
class TypeTree
{
public:
    typedef std::list<TypeTree, TypeTreeAllocator<TypeTree>> TypeTreeList;

    TypeTree();
    TypeTree(const TypeTree& other);
    // Copies names, byteSize, index, isArray, version, metaFlags and, recursively, the children
    // (existing children are assigned pairwise, the rest appended or destroyed); not byteOffset and
    // dataAddress, which belong to the transfer that built a tree.
    TypeTree& operator=(const TypeTree& other);

    // Equal layouts: byteSize, names, version, the align flag of metaFlags and, recursively, the
    // children; index, other flags and where the values lay do not count.
    bool operator==(const TypeTree& other) const;
    bool operator!=(const TypeTree& other) const { return !(*this == other); }

    // Appends an empty child and gives it this node as parent.
    TypeTree& AddChild();
    // Init and ClearChildren together, and no parent.
    void Clear();
    // The node's own fields back to those of a new node; the children stay.
    void Init();
    // Destroys the children, recursively.
    void ClearChildren() { m_Children.clear(); }

    // The node reached from root by field names joined with "." (each matched exactly against the
    // children in order, the first match taken); null when a name matches no child.
    static const TypeTree* FindByPath(const TypeTree& root, const char* path);

    TypeTreeList m_Children;
    TypeTree* m_Parent = nullptr;
    std::string m_TypeName;
    std::string m_FieldName;
    int32_t m_ByteSize = -1;
    int32_t m_Index = -1;
    int32_t m_IsArray = 0;
    int32_t m_Version = 1;
    uint32_t m_MetaFlags = 0;
    int32_t m_ByteOffset = -1;
    void* m_DataAddress = nullptr;

private:
    void CopyLayoutFrom(const TypeTree& other);
};
