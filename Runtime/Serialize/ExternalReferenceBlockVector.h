#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Utilities/dynamic_array.h"

// A serialized file's reference to another file: external reference k (counting from 1) is what a
// persistent pointer with m_FileID k points into.
struct ExternalReference
{
    std::string pathName;
    int32_t type = 0;       // kept, not interpreted
    uint32_t guid[4] = {0, 0, 0, 0};
};

// The external references of a file, in blocks of 1,024 so that entries never move once made.
// Blocks live under the "Serialization" label, the array of block pointers under "DynamicArray".
class ExternalReferenceBlockVector
{
public:
    static constexpr size_t kBlockSize = 1024;

    ExternalReferenceBlockVector() = default;
    ~ExternalReferenceBlockVector() { clear(); }
    ExternalReferenceBlockVector(const ExternalReferenceBlockVector&) = delete;
    ExternalReferenceBlockVector& operator=(const ExternalReferenceBlockVector&) = delete;

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    ExternalReference& operator[](size_t i) { return m_Blocks[i / kBlockSize][i % kBlockSize]; }
    const ExternalReference& operator[](size_t i) const { return m_Blocks[i / kBlockSize][i % kBlockSize]; }

    // Adds a block when the last one is full.
    void push_back(const ExternalReference& reference);
    // Growing adds default entries; shrinking frees each last block once no entry lives in it.
    void resize(size_t size);
    // Frees every block.
    void clear();

private:
    dynamic_array<ExternalReference*> m_Blocks;
    size_t m_Size = 0;
};
