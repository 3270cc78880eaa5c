#pragma once

// A flavour's texture-format rows for the upload (one per format number, kTexFormatCount of
// them), made once from the flavour's row function, and the choice of the format data goes to GL
// in. Row: the flavour's record with a fallback member and HasGLFormat() (the format can be
// uploaded as it is). Read-only after construction.

#include "Runtime/GfxDevice/GLESCommon/TextureLevelWalk.h"
#include "Runtime/Graphics/TextureFormat.h"

template<class Row>
class TextureFormatTableGLES
{
public:
    // outside: the row of numbers outside the table.
    TextureFormatTableGLES(Row (*makeRow)(int format), const Row& outside) : m_Outside(outside)
    {
        for (int format = 0; format < kTexFormatCount; ++format)
            m_Rows[format] = makeRow(format);
    }
    const Row& Get(int format) const { return format >= 0 && format < kTexFormatCount ? m_Rows[format] : m_Outside; }
    // ChooseTextureUploadFormat with the format's row.
    int ChooseUploadFormat(int format, bool& uploadCompressed, bool& decompress) const
    {
        const Row& row = Get(format);
        return ChooseTextureUploadFormat(format, row.HasGLFormat(), row.fallback, uploadCompressed, decompress);
    }

private:
    Row m_Rows[kTexFormatCount];
    Row m_Outside;
};
