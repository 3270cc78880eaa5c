// A program's parameter set without a device: parameters kept by property ID and found through
// the sorted name index, and the bytes they take.
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ParameterSetTestSupport.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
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
