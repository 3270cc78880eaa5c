// The compute shader asset and compute buffers on a device without compute: the stored form byte
// for byte, the runtime tables, parameter writes, the refused oversize tables and the dispatch.
#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/GfxDevice/ComputeBuffer.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>

using RecordTransferTest::Layout;

namespace
{
// One kernel "CSMain" using buffer "Params" at bind point 0 and writing "Result" at 1, with three
// code bytes; one 16-byte buffer "Params" holding "scale" at offset 12 and "tint" at 0.
Layout StoredShader(int byteSize = 16, int outBuffers = 1)
{
    Layout l;
    l.String("Blur");
    l.U32(1).String("CSMain");
    l.U32(1).String("Params").I32(0);                 // cbs
    l.U32(1).String("_Source").I32(2);                // textures
    // The two numbers come back in the kernel's binding packed into one word, (7 << 16) | 3.
    l.U32(1).I32(7).I32(3);                           // builtinSamplers
    l.U32(0);                                         // inBuffers
    // Repeats one and the same output entry, so a large count tests the size of the table and not
    // the names.
    l.U32(uint32_t(outBuffers));
    for (int i = 0; i < outBuffers; ++i)
        l.String("Result").I32(1);
    l.U32(3).U8(0xAA).U8(0xBB).U8(0xCC).Align();      // code, padded
    // Only the declared size varies; the parameters keep their offsets whatever it is.
    l.U32(1).String("Params").I32(byteSize);          // constantBuffers
    l.U32(2).String("scale").I32(0).I32(12).I32(0).I32(1).I32(1);
    l.String("tint").I32(1).I32(0).I32(0).I32(1).I32(4);
    return l;
}

// Stands in for a device that accepts programs and counts what it is asked to do.
class CountingDevice : public FakeGfxDevice
{
public:
    int programs = 0, destroyed = 0;
    uint32_t lastDataSize = 0;
    // The running count doubles as the handle, so the first program is 1 and no handle is 0.
    intptr_t CreateComputeProgram(const uint8_t* code, size_t size) override { return ++programs; }
    void DestroyComputeProgram(intptr_t& program) override
    {
        ++destroyed;
        // The handle is passed by reference, so the caller's copy is cleared as well.
        program = 0;
    }
    void SetComputeBufferData(uint32_t, const void*, size_t size) override { lastDataSize = uint32_t(size); }
};

class ComputeShaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetGraphicsCaps().Reset();
        // The device is in place before the shader is produced, since loading a shader creates its
        // programs there.
        SetGfxDevice(&m_Device);
        m_Shader = static_cast<ComputeShader*>(ProduceObject<ComputeShader>(kMemDefault, kCreateObjectDefault));
    }
    void TearDown() override
    {
        // The shader is deleted while the device is still set. The device is then unset because it
        // is a member of the fixture and ends with it.
        DeleteObjectWithLabel(m_Shader);
        SetGfxDevice(nullptr);
    }
    // Reading fills just the stored description; AwakeAfterLoad then builds the runtime tables
    // from it. Returns the bytes consumed by the read.
    size_t Load(const Layout& layout)
    {
        const size_t read = RecordTransferTest::Read(layout.bytes, *m_Shader);
        m_Shader->AwakeAfterLoad(kDidLoadFromDisk);
        return read;
    }
    float ScaleValue() const
    {
        float value;
        // Copies the four bytes at scale's offset, 12. This needs a built block of at least 16
        // bytes, so it must not be called after a refused load.
        std::memcpy(&value, m_Shader->GetConstantBufferBlock().data() + 12, 4);
        return value;
    }

    CountingDevice m_Device;
    ComputeShader* m_Shader = nullptr;
};
} // namespace

TEST_F(ComputeShaderTest, TheStoredFormRoundTripsByteForByte)
{
    const Layout stored = StoredShader();
    EXPECT_EQ(Load(stored), stored.bytes.size());
    ASSERT_EQ(m_Shader->GetKernels().size(), 1u);
    // The pad byte after the code is not part of it.
    EXPECT_EQ(m_Shader->GetKernels()[0].code.size(), 3u);
    EXPECT_EQ(RecordTransferTest::Write(*m_Shader), stored.bytes);
    EXPECT_STREQ(m_Shader->GetName(), "Blur");
}

TEST_F(ComputeShaderTest, KernelsTablesAndParametersFollowTheDescription)
{
    Load(StoredShader());
    EXPECT_EQ(ComputeShaderFindKernel(*m_Shader, FastPropertyName("CSMain")), 0);
    EXPECT_EQ(ComputeShaderFindKernel(*m_Shader, FastPropertyName("Other")), -1);
    const ComputeShader::KernelBinding& binding = m_Shader->GetBindings()[0];
    // The first handle that CountingDevice gives out.
    EXPECT_EQ(binding.program, 1);
    EXPECT_EQ(binding.cbBindPoints[0], 0);
    // A slot without a buffer holds -1, because 0 is a valid bind point.
    EXPECT_EQ(binding.cbBindPoints[1], -1);
    EXPECT_EQ(binding.samplers[0], (7u << 16) | 3u);

    // At offset 12 of 16 bytes: 4 bytes fit, 16 do not (and change nothing).
    const float scale = 2.5f;
    m_Shader->SetParam(FastPropertyName("scale"), 4, &scale);
    EXPECT_FLOAT_EQ(ScaleValue(), 2.5f);
    // Bit 0 stands for the first constant buffer, the one that holds scale.
    EXPECT_EQ(m_Shader->GetDirtyMask(), 1u);
    const float four[4] = {9, 9, 9, 9};
    m_Shader->SetParam(FastPropertyName("scale"), 16, four);
    EXPECT_FLOAT_EQ(ScaleValue(), 2.5f);
    // A count that would wrap around with the offset is refused too.
    m_Shader->SetParam(FastPropertyName("scale"), 0x7FFFFFFF, four);
    EXPECT_FLOAT_EQ(ScaleValue(), 2.5f);

    // Textures and buffers share the output slot: a texture adds a marker bit to the bind point 1,
    // and binding a buffer afterwards must remove it.
    ComputeShaderSetTexture(*m_Shader, 0, FastPropertyName("Result"), 42);
    EXPECT_EQ(m_Shader->GetBindings()[0].outBindPoints[0], 1u | ComputeShader::kOutputTextureBit);
    ComputeShaderSetBuffer(*m_Shader, 0, FastPropertyName("Result"), 5);
    EXPECT_EQ(m_Shader->GetBindings()[0].outBindPoints[0], 1u);
    ComputeShaderSetBuffer(*m_Shader, 3, FastPropertyName("Result"), 6); // no such kernel
    EXPECT_EQ(m_Shader->GetBindings()[0].outBuffers[0], 5u);

    // A rebuild zeroes the values and gives the programs back.
    m_Shader->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(ScaleValue(), 0.0f);
    // The rebuild destroyed the one program made by the first load.
    EXPECT_EQ(m_Device.destroyed, 1);

    ConsoleOutput console;
    // The kernel exists, but the device lacks compute, so the dispatch ends in a console message.
    ComputeShaderDispatch(*m_Shader, 0, 8, 8, 1);
    EXPECT_TRUE(console.Contains("Platform does not support compute shaders"));
}

TEST_F(ComputeShaderTest, TablesTheRuntimeCannotHoldAreRefused)
{
    struct Case
    {
        int byteSize;
        int outBuffers;
        const char* message;
    };
    // Each row spoils one value and leaves the other at its accepted default. 65540 is 64 KiB plus
    // 4.
    const Case cases[] = {
        {-4, 1, "of -4 bytes"},
        {65540, 1, "of 65540 bytes"},
        {16, 17, "17 output buffers"},
    };
    for (const Case& c : cases)
    {
        ConsoleOutput console;
        Load(StoredShader(c.byteSize, c.outBuffers));
        EXPECT_TRUE(console.Contains("Compute shader 'Blur' is not supported")) << console.Text();
        EXPECT_TRUE(console.Contains(c.message)) << console.Text();
        EXPECT_FALSE(m_Shader->IsRuntimeDataBuilt());
        const float scale = 1.0f;
        m_Shader->SetParam(FastPropertyName("scale"), 4, &scale); // nothing to write into
        // No check follows: with no runtime data built, both calls just have to return.
        ComputeShaderSetTexture(*m_Shader, 0, FastPropertyName("Result"), 1);
    }
}

TEST(ComputeBuffer, TransfersWholeElementsAndSaysOnceThatReadsGiveNothing)
{
    GetGraphicsCaps().Reset();
    CountingDevice device;
    SetGfxDevice(&device);
    {
        // The buffer holds 8 * 4 = 32 bytes. The inner scope ends its life before the count is
        // checked and the device is unset.
        ComputeBuffer buffer(8, 4, 0);
        EXPECT_NE(buffer.GetHandle(), 0u);
        EXPECT_EQ(GetComputeBufferCount(), 1u);
        const uint8_t bytes[40] = {};
        // 10 bytes are cut down to 8, since a partial element is not sent; the 40 bytes below are
        // cut to the buffer's 32.
        ComputeBufferSetData(buffer, bytes, 10);
        EXPECT_EQ(device.lastDataSize, 8u);
        ComputeBufferSetData(buffer, bytes, 40);
        EXPECT_EQ(device.lastDataSize, 32u);
        uint8_t out[8];
        ConsoleOutput console;
        ComputeBufferGetData(buffer, out, 8);
        ComputeBufferGetData(buffer, out, 8);
        // Two reads, one message: the second stays silent.
        EXPECT_EQ(console.Count("this device has no compute buffers"), 1);
    }
    EXPECT_EQ(GetComputeBufferCount(), 0u);
    SetGfxDevice(nullptr);
}
