/*
 * Serialises a program's parameters into one byte buffer in three passes: values, then textures,
 * then buffers. A write cursor runs through all three, and each pass keeps the position where a
 * parameter began so that its offset can be recorded. Values found outside the sheet being read
 * are also noted in the optional record, with their address or null.
 */
#include "Runtime/Shaders/PreparedValuesRecord.h"

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <cstring>

namespace
{
FastPropertyName PropertyOfID(int id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

// Copies the bytes and returns the position after them, so calls chain through the cursor and out
// needs no particular alignment.
template<class T>
uint8_t* Put(uint8_t* out, const T& value)
{
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}
} // namespace

uint8_t* PrepareValues(const GpuProgramParameters& params, const PropertySheet* sheet, uint8_t* buffer,
                       PreparedValuesRecord* record, bool* unresolved)
{
    using ValueParameter = GpuProgramParameters::ValueParameter;
    using TextureParameter = GpuProgramParameters::TextureParameter;
    using BufferParameter = GpuProgramParameters::BufferParameter;
    constexpr int kTextureValueSize = GpuProgramParameters::kTextureValueSize;
    const PropertySheet& values = sheet != nullptr ? *sheet : GetGlobalProperties();
    uint8_t* out = buffer;
    // Values of the sheet itself are the caller's; the others are recorded with where they live.
    auto note = [&](std::vector<PreparedValuesRecord::Value>& list, int id, PropertySheet::Source source, bool matrix,
                    const uint8_t* at) {
        // With a null sheet the global sheet is itself the one read, so its values come back as
        // kSourceSheet and are not recorded.
        if (record == nullptr || source == PropertySheet::kSourceSheet || source == PropertySheet::kSourceInvalid)
            return;
        const void* address =
            source == PropertySheet::kSourceNotFound ? nullptr : values.FindValueAddress(PropertyOfID(id), matrix);
        list.push_back(PreparedValuesRecord::Value{id, address, int(at - buffer)});
    };

    for (const ValueParameter& param : params.GetValueParams())
    {
        const FastPropertyName name = PropertyOfID(param.id);
        uint8_t* at = out;
        if (param.rows == 1)
        {
            float vector[4] = {};
            const PropertySheet::Source source = values.GetVector(name, vector);
            // The property may be stored as a vector. Clearing the tail keeps components the
            // program does not read out of the bytes: {0.5, 2, 3, 4} is written as {0.5, 0, 0, 0}.
            if (param.columns == 1)
                vector[1] = vector[2] = vector[3] = 0.0f;
            out = Put(out, vector);
            if (record != nullptr)
                note(param.columns == 1 ? record->floats : record->vectors, param.id, source, false, at);
        }
        else
        {
            float matrix[16];
            const PropertySheet::Source source = values.GetMatrix(name, matrix);
            // Takes 4 + 64 = 68 bytes. The recorded offset is that of the count word, so the first
            // float lies 4 bytes after it.
            out = Put(out, int32_t(16));
            out = Put(out, matrix);
            if (record != nullptr)
                note(record->matrices, param.id, source, true, at);
        }
    }

    for (const TextureParameter& param : params.GetTextureParams())
    {
        const FastPropertyName name = PropertyOfID(param.id);
        uint8_t* at = out;
        // Zeroed so that the bytes past TexEnvData, or the whole slot when no texture is found, do
        // not vary between calls.
        uint8_t slot[kTextureValueSize] = {};
        // Looked up on the sheet alone first, because FindTexEnv does not tell which sheet its
        // answer came from and only outside textures are recorded.
        const TexEnv* own = values.GetTexEnv(name);
        const TexEnv* env = own != nullptr ? own : values.FindTexEnv(name);
        if (env != nullptr)
        {
            TexEnvData data;
            env->PrepareData(name, &values, data);
            static_assert(sizeof(TexEnvData) <= kTextureValueSize);
            std::memcpy(slot, &data, sizeof(data));
        }
        else if (unresolved != nullptr)
            *unresolved = true;
        std::memcpy(out, slot, sizeof(slot));
        out += sizeof(slot);
        if (record != nullptr && env != nullptr && own == nullptr)
            record->textures.push_back(PreparedValuesRecord::Texture{param.id, param.samplerIndex, env, param.dimension,
                                                                     int(at - buffer),
                                                                     uint32_t(PreparedValuesRecord::Texture::kFromOutside)});
    }

    for (const BufferParameter& param : params.GetBufferParams())
    {
        // No handle is read here: the word is always 0, and the parameter is recorded as not
        // found, with a null source.
        uint8_t* at = out;
        out = Put(out, int32_t(0));
        if (record != nullptr)
            note(record->buffers, param.id, PropertySheet::kSourceNotFound, false, at);
    }
    return out;
}

