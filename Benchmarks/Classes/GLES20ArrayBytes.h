#pragma once

// Sizes the GL call recorders need to copy client memory: the bytes of one component of a type,
// and how many vertices an indexed draw reads.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline size_t TypeBytes(GLenum type)
{
    switch (type)
    {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT_OES:
        return 2;
    default:
        return 4;
    }
}

// One more than the highest index of the draw's indices (0 for none): the vertices it reads.
inline size_t VertexCountOfIndices(const unsigned char* indices, GLsizei count, GLenum type)
{
    size_t highest = 0;
    for (GLsizei i = 0; i < count; ++i)
    {
        size_t index = 0;
        if (type == GL_UNSIGNED_BYTE)
            index = indices[i];
        else if (type == GL_UNSIGNED_SHORT)
        {
            uint16_t value;
            std::memcpy(&value, indices + size_t(i) * 2, 2);
            index = value;
        }
        else
        {
            uint32_t value;
            std::memcpy(&value, indices + size_t(i) * 4, 4);
            index = value;
        }
        highest = std::max(highest, index);
    }
    return count > 0 ? highest + 1 : 0;
}

// A recorder's copy of a buffer's bytes, given what an upload wrote: whole replaces the copy (the
// buffer's new store, zero-filled until written), else the range is written in place.
inline void KeepBufferBytes(std::vector<unsigned char>& bytes, size_t offset, size_t size, const void* data, bool whole)
{
    if (whole)
        bytes.assign(size, 0);
    if (bytes.size() < offset + size)
        bytes.resize(offset + size);
    if (data != nullptr)
        std::memcpy(bytes.data() + offset, data, size);
}
