#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CacheWriterBase;

// Writes into a sink through one locked block at a time. A typed write stores straight into the
// block while it ends strictly before the block's end; the last bytes of a block are always
// written by the slow path, which moves on to the next block.
class CacheCursorWriter
{
public:
    void Init(CacheWriterBase& sink);
    // Releases the locked block and tells the sink the total (the position reached).
    bool End();

    size_t Position() const { return size_t(m_Current - m_BlockBegin) + m_Block * m_BlockSize; }
    void SetPosition(size_t position);

    template<class T>
    void Write(const T& value)
    {
        if (m_Current + sizeof(T) < m_BlockEnd)
        {
            std::memcpy(m_Current, &value, sizeof(T));
            m_Current += sizeof(T);
        }
        else
            WriteSlow(&value, sizeof(T));
    }

    void WriteBytes(const void* bytes, size_t n);
    void WriteSlow(const void* bytes, size_t n);
    // Pads with zero bytes up to the next multiple of 4.
    void AlignTo4();

    CacheWriterBase* Sink() const { return m_Sink; }

private:
    uint8_t* m_Current = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    size_t m_Block = 0;
    size_t m_BlockSize = 0;
    CacheWriterBase* m_Sink = nullptr;
};
