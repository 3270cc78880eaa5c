// The flat value buffer of a parameter set read from a sheet, with its record of values that came
// from outside the sheet.
#include "Runtime/Shaders/PreparedValuesRecord.h"
#include "Runtime/GfxDevice/ParameterSetTestSupport.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class PreparedValuesTest : public testing::Test
{
protected:
    // The global sheet outlives a test, so values put there would otherwise be found by later
    // lookups.
    void TearDown() override { GetGlobalProperties().Clear(); }
};
} // namespace

TEST_F(PreparedValuesTest, PreparedValuesFollowTheLayoutAndRecordWhereOutsideValuesCameFrom)
{
    GpuProgramParameters params;
    AddEveryKind(params);
    PropertySheet sheet;
    sheet.SetFloat(FastPropertyName("_PrepAlpha"), 0.5f);
    sheet.SetTexture(FastPropertyName("_PrepTex"), 42, kTexDim2D);
    const float zed[4] = {1, 2, 3, 4};
    GetGlobalProperties().SetVector(FastPropertyName("_PrepZed"), zed);
    // _PrepMatrix is found nowhere: the identity.

    std::vector<uint8_t> buffer(size_t(params.GetValueSize()) + 16, 0xAB);
    PreparedValuesRecord record;
    bool unresolved = false;
    // The buffer is 16 bytes longer than needed and filled with 0xAB, so a write past the returned
    // end would show. The end must lie exactly GetValueSize bytes after the start.
    const uint8_t* end = PrepareValues(params, &sheet, buffer.data(), &record, &unresolved);
    ASSERT_EQ(params.GetValueSize(), int(end - buffer.data()));
    EXPECT_FALSE(unresolved);

    const uint8_t* at = buffer.data();
    int matrixOffset = -1, zedOffset = -1;
    // Walks the buffer in the order of the parameter list, without assuming which name comes
    // first. A matrix takes 68 bytes, a 4-byte count and 16 floats, and a float or vector takes
    // 16.
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
    {
        float values[16];
        if (param.id == ID("_PrepMatrix"))
        {
            int32_t count = 0;
            std::memcpy(&count, at, 4);
            EXPECT_EQ(16, count);
            std::memcpy(values, at + 4, sizeof(values));
            // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, the ones that divide by 5.
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, values[i]);
            matrixOffset = int(at - buffer.data());
            at += 68;
            continue;
        }
        std::memcpy(values, at, 16);
        // A single float still fills a four-float slot, with zeros after it.
        if (param.id == ID("_PrepAlpha"))
            EXPECT_EQ((std::vector<float>{0.5f, 0, 0, 0}), std::vector<float>(values, values + 4));
        else
        {
            EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), std::vector<float>(values, values + 4));
            zedOffset = int(at - buffer.data());
        }
        at += 16;
    }
    // Textures follow all values, and the buffer handle comes 80 bytes after the start of the
    // texture's data. It is 0, as no buffer was set.
    TexEnvData texture;
    std::memcpy(&texture, at, sizeof(texture));
    EXPECT_EQ(42u, texture.textureID);
    EXPECT_EQ(kTexDim2D, texture.GetDimension());
    int32_t bufferWord = -1;
    std::memcpy(&bufferWord, at + 80, 4);
    EXPECT_EQ(0, bufferWord);
    EXPECT_EQ(0xAB, end[0]) << "nothing written past the end";

    // Values of the sheet itself are not recorded; the global vector is, with where it lives; the
    // matrix found nowhere and the buffer with no source.
    EXPECT_TRUE(record.floats.empty());
    EXPECT_TRUE(record.textures.empty());
    ASSERT_EQ(1u, record.vectors.size());
    EXPECT_EQ(ID("_PrepZed"), record.vectors[0].id);
    // Offsets count bytes from the start of the prepared buffer, so a recorded value can be found
    // there again.
    EXPECT_EQ(zedOffset, record.vectors[0].offset);
    ASSERT_NE(nullptr, record.vectors[0].source);
    // The source points at the value in the global sheet, and index 2 of 1, 2, 3, 4 is 3.
    EXPECT_EQ(3.0f, static_cast<const float*>(record.vectors[0].source)[2]);
    ASSERT_EQ(1u, record.matrices.size());
    EXPECT_EQ(matrixOffset, record.matrices[0].offset);
    EXPECT_EQ(nullptr, record.matrices[0].source);
    ASSERT_EQ(1u, record.buffers.size());
    EXPECT_EQ(nullptr, record.buffers[0].source);

    // A texture of the global sheet is recorded; one found nowhere sets the unresolved flag.
    GetGlobalProperties().SetTexture(FastPropertyName("_PrepGlobalTex"), 7, kTexDimCUBE);
    GpuProgramParameters textures;
    textures.AddTextureParam("_PrepGlobalTex", 0, kTexDimCUBE);
    textures.AddTextureParam("_PrepNoTex", 1, kTexDim2D);
    std::vector<uint8_t> textureBuffer(size_t(textures.GetValueSize()));
    PreparedValuesRecord textureRecord;
    // The sheet holds neither texture. The global one is recorded at offset 0, as no values
    // precede it, while the missing one leaves no record and shows up only in the flag, which was
    // false until now.
    PrepareValues(textures, &sheet, textureBuffer.data(), &textureRecord, &unresolved);
    EXPECT_TRUE(unresolved);
    ASSERT_EQ(1u, textureRecord.textures.size());
    EXPECT_EQ(ID("_PrepGlobalTex"), textureRecord.textures[0].id);
    EXPECT_EQ(0, textureRecord.textures[0].offset);
    EXPECT_EQ(uint32_t(PreparedValuesRecord::Texture::kFromOutside), textureRecord.textures[0].flags);
}
