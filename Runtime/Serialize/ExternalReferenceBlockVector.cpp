/*
 * Grows and shrinks a list of file references by whole blocks, with resize also doing the work for
 * push_back. All slots of a block are constructed when it is allocated, so entries past the size
 * are live default objects and growth within a block just raises the size.
 */
#include "Runtime/Serialize/ExternalReferenceBlockVector.h"

#include <new>

static ExternalReference* NewBlock()
{
    void* memory = VEZER_MALLOC_ALIGNED(kMemSerialization, sizeof(ExternalReference) * ExternalReferenceBlockVector::kBlockSize,
                                        alignof(ExternalReference));
    ExternalReference* block = static_cast<ExternalReference*>(memory);
    for (size_t i = 0; i < ExternalReferenceBlockVector::kBlockSize; i++)
        new (block + i) ExternalReference();
    return block;
}

static void DeleteBlock(ExternalReference* block)
{
    for (size_t i = 0; i < ExternalReferenceBlockVector::kBlockSize; i++)
        block[i].~ExternalReference();
    VEZER_FREE(kMemSerialization, block);
}

// Blocks stay put during growth, so reference may be an entry of this same vector.
void ExternalReferenceBlockVector::push_back(const ExternalReference& reference)
{
    resize(m_Size + 1);
    (*this)[m_Size - 1] = reference;
}

void ExternalReferenceBlockVector::resize(size_t size)
{
    while (m_Blocks.size() * kBlockSize < size)
        m_Blocks.push_back(NewBlock());
    // Entries past the new size go back to their default state, so a later growth starts clean.
    for (size_t i = size; i < m_Size; i++)
        (*this)[i] = ExternalReference();
    // Rounds up: 1,024 entries need 1 block, 1,025 need 2, and 0 need none.
    size_t blocksNeeded = (size + kBlockSize - 1) / kBlockSize;
    while (m_Blocks.size() > blocksNeeded)
    {
        DeleteBlock(m_Blocks.back());
        m_Blocks.pop_back();
    }
    m_Size = size;
}

void ExternalReferenceBlockVector::clear()
{
    for (ExternalReference* block : m_Blocks)
        DeleteBlock(block);
    m_Blocks.clear();
    m_Size = 0;
}
