#pragma once

// Pixels of one texture level in the format a device uploads, produced from the source level when
// the two differ: block-compressed sources are decoded into RGBA32 (into a buffer of at least 4 x 4
// pixels, rows then packed to the level's width), other sources converted pixel by pixel. The
// buffer is made on first need for the largest level and reused. Shared by the OpenGL ES devices.

#include <cstddef>
#include <cstdint>
#include <vector>

class TextureLevelConverter
{
public:
    TextureLevelConverter(int sourceFormat, int uploadFormat, bool decompress)
        : m_Source(sourceFormat), m_Upload(uploadFormat), m_Decompress(decompress)
    {
    }

    // The pixels to give GL, null when the conversion failed (it logged why).
    const uint8_t* Convert(const uint8_t* source, int width, int height);

private:
    void Reserve(size_t bytes)
    {
        if (m_Buffer.size() < bytes)
            m_Buffer.resize(bytes);
    }

    int m_Source;
    int m_Upload;
    bool m_Decompress;
    std::vector<uint8_t> m_Buffer;
};
