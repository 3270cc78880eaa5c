/*
 * Supplies the objects that the procedural tests work on and records what reaches the graphics
 * device. SetUp installs the recording device and makes an archive holding the package;
 * NewMaterial then builds a material over that archive with one texture per requested output.
 * Generate computes and uploads in one call, after which tests look the uploads up by texture ID.
 * Every object made through New is remembered by instance ID, and TearDown destroys what is left
 * before it detaches the device.
 */
#pragma once

// The package of the graph "tiles" (External/SubstanceEngine/TilesGraph.h), archives, materials and textures over it, and a device that
// records texture uploads: the fixture of the procedural-material tests. Materials link and
// compute on the real substance system's worker.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "External/SubstanceEngine/SubstanceEngine.h"
#include "External/SubstanceEngine/SubstancePackage.h"
#include "External/SubstanceEngine/TilesGraph.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceData.h"
#include "Runtime/Procedural/SubstanceSystem.h"

namespace ProceduralTest
{
using namespace TilesGraph;

inline std::vector<uint8_t> TilesPackageBytes() { return WriteSubstancePackage(TestPackage()); }

// The material's form of a package input: every input alters every output.
inline SubstanceInput MaterialInput(uint32_t identifier, const char* name, int internalType, float a, float b = 0, float c = 0, float d = 0)
{
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    // Image inputs carry type 8 and the rest 0; tests that need an enumeration set type 7
    // themselves.
    input.type = internalType == kSubstanceInputImage ? 8 : 0;
    input.internalIdentifier = identifier;
    input.value.scalar[0] = a;
    input.value.scalar[1] = b;
    input.value.scalar[2] = c;
    input.value.scalar[3] = d;
    // Marks the value as not yet sent, so that the first computation passes it on.
    input.flags = kSubstanceInputMustSend;
    input.alteredTexturesUID = {kChecker, kNoise, kTinted};
    return input;
}

inline std::vector<SubstanceInput> TilesInputs()
{
    // Colour A is opaque red and colour B opaque blue, which the pixel checks rely on. The size is
    // an exponent: 3 gives 2^3 = 8 pixels a side. Tests also address entries by position, such as
    // "$outputsize" at index 3, so the order matters.
    return {MaterialInput(kColourA, "colourA", kSubstanceInputFloat4, 1, 0, 0, 1),
            MaterialInput(kColourB, "colourB", kSubstanceInputFloat4, 0, 0, 1, 1),
            MaterialInput(kTiles, "tiles", kSubstanceInputInt1, 2),
            MaterialInput(kSize, "$outputsize", kSubstanceInputInt2, 3, 3),
            MaterialInput(kSeed, "$randomseed", kSubstanceInputInt1, 0),
            MaterialInput(kTime, "$time", kSubstanceInputFloat1, 0),
            MaterialInput(kImage, "picture", kSubstanceInputImage, 0)};
}

class UploadRecordingDevice : public FakeGfxDevice
{
public:
    struct Upload
    {
        TextureID texture;
        int width, height, format, mipCount, skip;
        uint32_t flags;
        std::vector<uint8_t> data;
    };
    void UploadTexture2D(TextureID texture, int, const uint8_t* data, int64_t dataSize, int width, int height, int format, int mipCount,
                         uint32_t flags, int skip, int, int) override
    {
        // The bytes are copied, so a record outlasts the caller's buffer. The initialiser follows
        // the order of Upload's fields, where skip comes before flags, unlike in the parameter
        // list.
        uploads.push_back({texture, width, height, format, mipCount, skip, flags, std::vector<uint8_t>(data, data + dataSize)});
    }
    std::vector<Upload> UploadsOf(TextureID texture) const
    {
        // Returns copies in upload order: index 0 is the oldest, and a result already taken does
        // not grow with later uploads.
        std::vector<Upload> found;
        for (const Upload& upload : uploads)
            if (upload.texture == texture)
                found.push_back(upload);
        return found;
    }
    std::vector<Upload> uploads;
};

class ProceduralFixture : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        // The device is installed before any object is made, so that uploads made in the test
        // reach the recorder.
        SetGfxDevice(&m_Device);
        ASSERT_NE(GetSubstanceSystem(), nullptr);
        // Being made first, the archive is destroyed last, after the materials that refer to it.
        m_Archive = New<SubstanceArchive>(kClassSubstanceArchive);
        m_Archive->SetName("tiles.pkg");
        m_Archive->SetPackageData(TilesPackageBytes());
    }
    void TearDown() override
    {
        // Resets the global failure switch so that a test which set it does not affect the next.
        SetFailingSubstanceOperation(nullptr);
        // Newest first, so textures go before the material that lists them. Looking objects up by
        // ID skips those a test has already destroyed.
        for (auto at = m_Made.rbegin(); at != m_Made.rend(); ++at)
            if (Object* object = FindObjectByInstanceID(*at))
                DestroyObjectNow(object);
        m_Made.clear();
        // Runs while the device is still installed; SetGfxDevice(nullptr) has to follow because
        // m_Device dies with the fixture.
        SubstanceSystemUpdate(GetSubstanceSystem(), true);
        SetGfxDevice(nullptr);
    }

    template<class T>
    T* New(int classID)
    {
        // The cast is unchecked: classID must name the class T.
        auto* object = static_cast<T*>(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Reset();
        m_Made.push_back(object->GetInstanceID());
        return object;
    }

    // A texture for a package output; RAW (format 1) unless told.
    ProceduralTexture* NewTexture(uint32_t output, int format = 1)
    {
        auto* texture = New<ProceduralTexture>(kClassProceduralTexture);
        // The output's identifier fills the upper 32 bits: output 5 becomes 0x500000000.
        // GetPackageIdentifier gives it back.
        texture->SetSubstanceTextureUID(uint64_t(output) << 32);
        texture->SetFormat(format);
        texture->SetName(("output" + std::to_string(output)).c_str());
        return texture;
    }

    // A material of the graph "tiles" with one texture per output, resolved but not awoken.
    ProceduralMaterial* NewMaterial(std::vector<uint32_t> outputs = {kChecker}, int behavior = 1, uint32_t flags = 0, int format = 1)
    {
        auto* material = New<ProceduralMaterial>(kClassProceduralMaterial);
        material->SetName("tiles");
        material->SetPrototypeName("tiles");
        material->SetPackage(m_Archive);
        material->GetInputs() = TilesInputs();
        material->SetFlags(flags);
        material->SetLoadingBehavior(behavior);
        for (uint32_t output : outputs)
            material->GetTextureReferences().push_back(PPtr<ProceduralTexture>(NewTexture(output, format)));
        // Has to come last: it judges the package and the texture list set above, and marks the
        // material broken if they do not suffice.
        material->ResolveReferences(0);
        return material;
    }

    // Links and computes the material, then uploads its outputs.
    void Generate(ProceduralMaterial& material)
    {
        // The immediate form is needed because tests read the uploads right after this call, while
        // RebuildTextures only queues.
        material.RebuildTexturesImmediately();
    }

    // The first pixel's bytes of the last upload of the texture.
    std::vector<uint8_t> LastPixels(const ProceduralTexture& texture) const
    {
        // Gives the whole data of the last upload, so callers compare just the bytes they need;
        // empty if there was none.
        const auto uploads = m_Device.UploadsOf(texture.GetTextureID());
        return uploads.empty() ? std::vector<uint8_t>() : uploads.back().data;
    }

    UploadRecordingDevice m_Device;
    SubstanceArchive* m_Archive = nullptr;
    std::vector<int> m_Made;
};
} // namespace ProceduralTest
