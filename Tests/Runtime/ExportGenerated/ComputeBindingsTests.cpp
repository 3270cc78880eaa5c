#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GfxDevice/ComputeBuffer.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// The device records what the buffers move.
class RecordingDevice : public FakeGfxDevice
{
public:
    std::vector<size_t> setSizes;
    std::vector<uint32_t> copiedCounters;
    void SetComputeBufferData(uint32_t, const void*, size_t size) override { setSizes.push_back(size); }
    void CopyComputeBufferCount(uint32_t source, uint32_t, uint32_t) override { copiedCounters.push_back(source); }
};

ComputeShaderName Name(const char* text)
{
    return {text, FastPropertyName(text)};
}

// A compute shader of one kernel "CSMain" reading texture "_Source" and writing buffer "Result",
// with one 16-byte constant buffer holding "tint" at 0 and "scale" at 12; destroyed with the test.
class ComputeBindings : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        GetGraphicsCaps().Reset();
        SetGfxDevice(&m_Device);
        m_Shader = static_cast<ComputeShader*>(CreateObjectOfClass(kClassComputeShader, 0, kMemDefault, kCreateObjectDefault));
        ASSERT_NE(m_Shader, nullptr);
        ComputeShaderKernel kernel;
        kernel.name = Name("CSMain");
        kernel.cbs.push_back({Name("Params"), 0});
        kernel.textures.push_back({Name("_Source"), 2});
        kernel.outBuffers.push_back({Name("Result"), 1});
        m_Shader->GetKernels().push_back(kernel);
        ComputeShaderCB buffer;
        buffer.name = Name("Params");
        buffer.byteSize = 16;
        buffer.params.push_back({Name("scale"), 0, 12, 0, 1, 1});
        buffer.params.push_back({Name("tint"), 1, 0, 0, 1, 4});
        m_Shader->GetConstantBuffers().push_back(buffer);
        m_Shader->AwakeAfterLoad(kDefaultAwakeFromLoad);
    }

    void TearDown() override
    {
        DestroyObjectNow(m_Shader);
        SetGfxDevice(nullptr);
        GetGraphicsCaps().Reset();
        ScriptHostTest::TearDown();
    }

    std::string Call(const char* signature, std::vector<void*> arguments = {})
    {
        return InvokeForString((std::string("VezerTests.ComputeCalls:") + signature).c_str(),
                               arguments.empty() ? nullptr : arguments.data());
    }

    float Scale() const
    {
        float value;
        std::memcpy(&value, m_Shader->GetConstantBufferBlock().data() + 12, 4);
        return value;
    }

    RecordingDevice m_Device;
    ComputeShader* m_Shader = nullptr;
};
} // namespace

// FindKernel answers -1 for a name the shader lacks; a null float array writes nothing; a null
// texture raises; Dispatch only says the platform has no compute.
TEST_F(ComputeBindings, KernelsParametersAndDispatchFromScripts)
{
    std::string result, printed;
    {
        ConsoleOutput console;
        result = Call("Kernels(VezerEngine.ComputeShader)", {ObjectToManagedWrapper(m_Shader)});
        printed = console.Text();
    }
    EXPECT_EQ(result, "0 -1|NullReferenceException||");
    EXPECT_FLOAT_EQ(Scale(), 2.5f);
    int32_t tint[4];
    std::memcpy(tint, m_Shader->GetConstantBufferBlock().data(), 16);
    EXPECT_EQ(tint[0], 1);
    EXPECT_EQ(tint[2], 3);
    EXPECT_NE(printed.find("Platform does not support compute shaders"), std::string::npos);
}

// 100 four-byte elements into 10 x 16 bytes move 160 bytes, 3 of them none; a second Dispose is
// harmless and a released buffer raises NullReferenceException with an empty message.
TEST_F(ComputeBindings, BufferDataAndDisposeFromScripts)
{
    const size_t before = GetComputeBufferCount();
    std::string result;
    {
        ConsoleOutput console;
        result = Call("Buffers()");
    }
    EXPECT_EQ(result, "10 16|NullReferenceException||NullReferenceException|");
    EXPECT_EQ(m_Device.setSizes, (std::vector<size_t>{160, 0}));
    EXPECT_EQ(GetComputeBufferCount(), before);
}

// A live buffer binds by its device handle; a released or null one raises in SetBuffer and gives
// handle 0 to materials; a counter buffer's count is copied.
TEST_F(ComputeBindings, BuffersBindToKernelsMaterialsAndGlobals)
{
    Material* material = nullptr;
    std::string result;
    {
        ConsoleOutput console;
        material = Material::CreateWithShaderSource(
            "Shader \"Test/Buffers\" { SubShader { Pass { Color (1,1,1,1) } } }", 0);
        ASSERT_NE(material, nullptr);
        result = Call("Binding(VezerEngine.ComputeShader,VezerEngine.Material)",
                      {ObjectToManagedWrapper(m_Shader), ObjectToManagedWrapper(material)});
    }
    EXPECT_EQ(result, "NullReferenceException||NullReferenceException||");
    const uint32_t bound = m_Shader->GetBindings()[0].outBuffers[0];
    EXPECT_NE(bound, 0u);
    const PropertySheet* sheet = material->GetPropertiesIfBuilt();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(*LookupBuffer(sheet, FastPropertyName("_Data")), bound);
    EXPECT_EQ(*LookupBuffer(sheet, FastPropertyName("_Released")), 0u);
    EXPECT_EQ(*LookupBuffer(&GetGlobalProperties(), FastPropertyName("_GlobalData")), bound);
    EXPECT_EQ(m_Device.copiedCounters, (std::vector<uint32_t>{bound}));
    Shader* shader = material->GetShader();
    DestroyObjectNow(material);
    DestroyObjectNow(shader);
    GetGlobalProperties().Clear();
}
