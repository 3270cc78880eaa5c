// A program's parameter set without a device: parameters kept by property ID and found through
// the sorted name index, the bytes they take, and the flat value buffer PrepareValues writes with
// its record of values that came from outside the sheet.
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
int ID(const char* name) { return FastPropertyName(name).index; }

// Every kind of parameter, added in an order unrelated to their IDs.
void AddEveryKind(GpuProgramParameters& params)
{
    params.AddVectorParam("_PrepZed", 3, 4);
    params.AddMatrixParam("_PrepMatrix", 1, 4, 4);
    params.AddVectorParam("_PrepAlpha", 2, 1);
    params.AddTextureParam("_PrepTex", 4, kTexDim2D);
    params.AddBufferParam("_PrepBuffer", 0);
}

class GpuProgramParametersTest : public testing::Test
{
protected:
    void TearDown() override { GetGlobalProperties().Clear(); }
};
} // namespace

TEST_F(GpuProgramParametersTest, ParametersAreSortedByPropertyIDAndFoundThroughTheIndex)
{
    // IDs are given out in first-use order: make the last added the smallest.
    ID("_PrepAlpha");
    ID("_PrepMatrix");
    ID("_PrepZed");
    UsedPropertyCollector collector;
    GpuProgramParameters params;
    params.SetCollector(&collector);
    AddEveryKind(params);

    const std::vector<GpuProgramParameters::ValueParameter>& values = params.GetValueParams();
    ASSERT_EQ(3u, values.size());
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_LT(values[i - 1].id, values[i].id);
    ASSERT_EQ(3u, params.GetNameIndex().size());
    for (const GpuProgramParameters::NameIndexEntry& entry : params.GetNameIndex())
    {
        EXPECT_EQ(0xFFFF, entry.kindAndPosition & 0xFFFF) << "value parameters";
        EXPECT_EQ(entry.id, values[size_t(uint32_t(entry.kindAndPosition) >> 16)].id);
    }
    const GpuProgramParameters::ValueParameter* alpha = params.FindParam(ID("_PrepAlpha"));
    ASSERT_NE(nullptr, alpha);
    EXPECT_EQ(2, alpha->location);
    EXPECT_EQ(1, alpha->columns);
    EXPECT_EQ(alpha, params.FindParam("_PrepAlpha"));
    EXPECT_EQ(nullptr, params.FindParam("_PrepNone"));
    EXPECT_EQ(nullptr, params.FindParam("_PrepTex")) << "textures are not value parameters";

    // A parameter added later is found too: the set is sorted again.
    params.AddVectorParam("_PrepLate", 9, 2);
    ASSERT_NE(nullptr, params.FindParam("_PrepLate"));
    EXPECT_EQ(9, params.FindParam("_PrepLate")->location);

    const int bytes = 16 + 68 + 16 + 80 + 4 + 16;
    EXPECT_EQ(bytes, params.GetValueSize());
    EXPECT_EQ(bytes, collector.byteCount);
    EXPECT_EQ(6u, collector.ids.size());
    // The same properties read by another set count once.
    GpuProgramParameters other;
    other.SetCollector(&collector);
    AddEveryKind(other);
    EXPECT_EQ(bytes, collector.byteCount);
    ASSERT_EQ(1u, params.GetBufferParams().size());
    EXPECT_EQ(ID("_PrepBuffer"), params.GetBufferParams()[0].id);
}

TEST_F(GpuProgramParametersTest, PreparedValuesFollowTheLayoutAndRecordWhereOutsideValuesCameFrom)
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
    const uint8_t* end = params.PrepareValues(&sheet, buffer.data(), &record, &unresolved);
    ASSERT_EQ(params.GetValueSize(), int(end - buffer.data()));
    EXPECT_FALSE(unresolved);

    const uint8_t* at = buffer.data();
    int matrixOffset = -1, zedOffset = -1;
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
    {
        float values[16];
        if (param.id == ID("_PrepMatrix"))
        {
            int32_t count = 0;
            std::memcpy(&count, at, 4);
            EXPECT_EQ(16, count);
            std::memcpy(values, at + 4, sizeof(values));
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, values[i]);
            matrixOffset = int(at - buffer.data());
            at += 68;
            continue;
        }
        std::memcpy(values, at, 16);
        if (param.id == ID("_PrepAlpha"))
            EXPECT_EQ((std::vector<float>{0.5f, 0, 0, 0}), std::vector<float>(values, values + 4));
        else
        {
            EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), std::vector<float>(values, values + 4));
            zedOffset = int(at - buffer.data());
        }
        at += 16;
    }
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
    EXPECT_EQ(zedOffset, record.vectors[0].offset);
    ASSERT_NE(nullptr, record.vectors[0].source);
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
    textures.PrepareValues(&sheet, textureBuffer.data(), &textureRecord, &unresolved);
    EXPECT_TRUE(unresolved);
    ASSERT_EQ(1u, textureRecord.textures.size());
    EXPECT_EQ(ID("_PrepGlobalTex"), textureRecord.textures[0].id);
    EXPECT_EQ(0, textureRecord.textures[0].offset);
    EXPECT_EQ(uint32_t(PreparedValuesRecord::Texture::kFromOutside), textureRecord.textures[0].flags);
}
