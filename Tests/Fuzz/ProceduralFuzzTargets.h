#pragma once

// The procedural materials' readers over any bytes: a cache file (read for both generated formats
// and written back), a preset text (applied to a material and written), and the stream reads of
// SubstanceArchive, ProceduralMaterial and ProceduralTexture (read, written, read and written
// again to the same bytes). Fuzz*.cpp of the same names call them; the procedural tests replay
// them over corpus/substance_cache_file/, substance_preset/, substance_archive_read/,
// procedural_material_read/ and procedural_texture_read/.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceCache.h"
#include "Runtime/Procedural/SubstancePresets.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace ProceduralFuzz
{
inline int FuzzSubstanceCacheFile(const uint8_t* data, size_t size)
{
    for (int format : {int(kTexFormatRGBA32), int(kTexFormatPVRTC_RGBA4)})
    {
        SubstanceTextureResult result;
        if (!ReadSubstanceCacheFile(data, size, format, result))
            continue;
        const std::vector<uint8_t> written = WriteSubstanceCacheFile(result, format);
        // What was read writes back as the same header (bar the address) and pixels.
        if (written.size() > size || std::memcmp(written.data() + 4, data + 4, written.size() - 4) != 0)
            std::abort();
        VEZER_FREE(kMemSubstance, result.buffer);
    }
    return 0;
}

inline int FuzzSubstancePreset(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    // Baked and discarded: a rebuild request is ignored, so nothing is queued.
    static ProceduralMaterial* material = [] {
        auto* made = static_cast<ProceduralMaterial*>(CreateObjectOfClass(kClassProceduralMaterial, 0, kMemBaseObject, kCreateObjectDefault));
        made->SetLoadingBehavior(kProceduralLoadingBakeAndDiscard);
        const char* names[] = {"colour", "count", "$outputsize", "seed \"quoted\"", "picture"};
        const int types[] = {3, 4, 8, 4, 5};
        for (int i = 0; i < 5; ++i)
        {
            SubstanceInput input;
            input.name = names[i];
            input.internalType = types[i];
            input.internalIdentifier = uint32_t(i + 1);
            made->GetInputs().push_back(input);
        }
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    material->SetPreset(text);
    const std::string preset = material->GetPreset();
    // A preset the material wrote applies to it again and writes the same text.
    if (!material->SetPreset(preset) || material->GetPreset() != preset)
        std::abort();
    std::vector<std::string> values;
    ParsePresetAttribute(values, "value", text);
    return 0;
}

template<class T>
int ReadTwice(const uint8_t* data, size_t size, int classID)
{
    StartObjectModelForTests();
    static T* object = static_cast<T*>(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault));
    RecordTransferTest::ReadObjectFromBytes(data, size, *object);
    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(*object, 0, RecordTransferTest::kFuzzSink);
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), *object);
    if (RecordTransferTest::WriteObjectToBytes(*object, 0, RecordTransferTest::kFuzzSink) != written)
        std::abort();
    return 0;
}

inline int FuzzSubstanceArchiveRead(const uint8_t* data, size_t size) { return ReadTwice<SubstanceArchive>(data, size, kClassSubstanceArchive); }
inline int FuzzProceduralMaterialRead(const uint8_t* data, size_t size)
{
    return ReadTwice<ProceduralMaterial>(data, size, kClassProceduralMaterial);
}
inline int FuzzProceduralTextureRead(const uint8_t* data, size_t size)
{
    return ReadTwice<ProceduralTexture>(data, size, kClassProceduralTexture);
}
} // namespace ProceduralFuzz
