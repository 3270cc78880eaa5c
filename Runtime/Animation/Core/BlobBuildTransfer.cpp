/*
 * Brackets the records of a field walk: the opening call notes where a record starts in the
 * innermost block, the closing one checks how far the walk got. Nested records close in reverse
 * order, hence the stack.
 */
#include "Runtime/Animation/Core/BlobBuildTransfer.h"

namespace dadarir
{
void BlobBuildTransfer::BeginRecord(const void* source, size_t size, size_t alignment)
{
    const bool ownBlock = m_Builder.StartsNewBlock() || m_Builder.Depth() == 0;
    if (ownBlock)
        m_Builder.BeginBlock(size, source, alignment);
    m_Builder.AlignCursor(alignment);
    const BlobBuilder::Block& block = m_Builder.Innermost();
    m_Records.push_back(OpenRecord{block.cursor, size, alignment, ownBlock});
}

void BlobBuildTransfer::EndRecord()
{
    const OpenRecord record = m_Records.back();
    m_Records.pop_back();
    BlobBuilder::Block& block = m_Builder.Innermost();
    // The walk ends inside the record's trailing padding, never beyond it.
    if (block.cursor > record.start + record.size || block.cursor + record.alignment <= record.start + record.size)
        m_LayoutMismatch = true;
    // Steps over trailing padding: 12 bytes walked of a 16-byte record aligned to 8 still end at
    // 16.
    block.cursor = record.start + record.size;
    if (record.ownBlock)
        m_Builder.EndBlock();
}
} // namespace dadarir
