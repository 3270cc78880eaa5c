#pragma once

// The compute shader asset: compiled kernels with the description of their constant buffers and
// resources, a CPU copy of every constant buffer for scripts to set named values in, and the
// per-kernel bindings of textures and buffers; dispatch goes through the graphics device's compute
// operations. On the OpenGL ES devices there is no compute capability: the asset loads and takes
// parameters, and a dispatch logs "Platform does not support compute shaders". The stored form comes
// from outside (data files, bundles): the tables it fills are checked before they are built. Main
// thread.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstdint>
#include <string>
#include <vector>

// A name stored as its text; the interned ID is kept beside it.
struct ComputeShaderName
{
    std::string text;
    FastPropertyName id;
};

struct ComputeShaderResource
{
    DECLARE_SERIALIZE_NO_PPTR(ComputeShaderResource)
    ComputeShaderName name;
    int32_t bindPoint = 0;
};

struct ComputeShaderBuiltinSampler
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(ComputeShaderBuiltinSampler)
    int32_t sampler = 0;
    int32_t bindPoint = 0;
};

struct ComputeShaderParam
{
    DECLARE_SERIALIZE_NO_PPTR(ComputeShaderParam)
    ComputeShaderName name;
    int32_t type = 0;
    int32_t offset = 0; // bytes inside the buffer
    int32_t arraySize = 0;
    int32_t rowCount = 0;
    int32_t colCount = 0;
};

struct ComputeShaderCB
{
    DECLARE_SERIALIZE_NO_PPTR(ComputeShaderCB)
    ComputeShaderName name;
    int32_t byteSize = 0;
    std::vector<ComputeShaderParam> params;
};

struct ComputeShaderKernel
{
    DECLARE_SERIALIZE_NO_PPTR(ComputeShaderKernel)
    ComputeShaderName name;
    std::vector<ComputeShaderResource> cbs;
    std::vector<ComputeShaderResource> textures;
    std::vector<ComputeShaderBuiltinSampler> builtinSamplers;
    std::vector<ComputeShaderResource> inBuffers;
    std::vector<ComputeShaderResource> outBuffers;
    std::vector<uint8_t> code; // padded to 4 bytes in the stored form
};

class ComputeShader : public NamedObject
{
public:
    static constexpr int kClassID = kClassComputeShader;
    // The largest tables a shader may have: constant buffers, and resources of one kind per kernel.
    static constexpr int kMaxConstantBuffers = 16;
    static constexpr int kMaxResources = 16;
    // The largest constant buffer the compute interfaces bind (4096 four-float registers).
    static constexpr int kMaxConstantBufferBytes = 65536;
    // Output bind points with this bit hold a texture rather than a buffer.
    static constexpr uint32_t kOutputTextureBit = 0x80000000u;

    ComputeShader(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~ComputeShader() override;
    int GetClassID() const override { return kClassID; }

    // The field walk: m_Name, kernels, constantBuffers (each vector count-prefixed, names as
    // strings, code padded to 4). The pointer remap visits the named-object part only.
    DECLARE_OBJECT_SERIALIZE()

    // Releases the runtime data and builds it again: parameter values become zero. An asset whose
    // tables are too large or whose buffer sizes are negative or above kMaxConstantBufferBytes is refused with an error
    // naming it; it then has no kernels to dispatch and takes no parameters.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // Writes byteCount bytes into every parameter of that name, buffer by buffer; stops at the
    // first match that does not fit inside its buffer (no message).
    void SetParam(FastPropertyName name, int byteCount, const void* data);

    std::vector<ComputeShaderKernel>& GetKernels() { return m_Kernels; }
    std::vector<ComputeShaderCB>& GetConstantBuffers() { return m_ConstantBuffers; }
    bool IsRuntimeDataBuilt() const { return m_Built; }
    // The constant-buffer block (all buffers back to back) and which buffers changed.
    const std::vector<uint8_t>& GetConstantBufferBlock() const { return m_Block; }
    uint32_t GetDirtyMask() const { return m_DirtyMask; }

    // Per kernel: the device program and the bindings, in 16-entry tables.
    struct KernelBinding
    {
        intptr_t program = 0;
        int32_t cbBindPoints[kMaxConstantBuffers];
        int32_t textureBindPoints[kMaxResources];
        uint32_t textures[kMaxResources];
        uint32_t samplers[kMaxResources]; // bind point in the low 16 bits, sampler in the high
        int32_t inBindPoints[kMaxResources];
        uint32_t inBuffers[kMaxResources];
        uint32_t outBindPoints[kMaxResources];
        uint32_t outBuffers[kMaxResources];
        uint32_t outTextures[kMaxResources];
    };
    const std::vector<KernelBinding>& GetBindings() const { return m_Bindings; }
    std::vector<KernelBinding>& GetBindings() { return m_Bindings; }

private:
    friend void ComputeShaderDispatch(ComputeShader&, int, int, int, int);
    // Why the stored tables cannot be built (empty: they can).
    std::string CheckTables() const;
    void ReleaseRuntimeData();
    void BuildRuntimeData();

    std::vector<ComputeShaderKernel> m_Kernels;
    std::vector<ComputeShaderCB> m_ConstantBuffers;
    std::vector<KernelBinding> m_Bindings;
    std::vector<uint8_t> m_Block;
    uint32_t m_Offsets[kMaxConstantBuffers] = {};
    uint32_t m_Sizes[kMaxConstantBuffers] = {};
    intptr_t m_DeviceBuffers[kMaxConstantBuffers] = {};
    uint32_t m_DirtyMask = 0;
    bool m_Built = false;
};

// The native side of the scripts' ComputeShader calls.
// Index of the first kernel with the name, -1 when none.
int ComputeShaderFindKernel(const ComputeShader& shader, FastPropertyName name);
// The first "textures" entry and the first "outBuffers" entry of the name take the texture; an
// invalid kernel does nothing.
void ComputeShaderSetTexture(ComputeShader& shader, int kernel, FastPropertyName name, uint32_t texture);
// The first "inBuffers" and "outBuffers" entries of the name take the buffer handle.
void ComputeShaderSetBuffer(ComputeShader& shader, int kernel, FastPropertyName name, uint32_t buffer);
// Without the compute capability logs "Platform does not support compute shaders".
void ComputeShaderDispatch(ComputeShader& shader, int kernel, int threadsX, int threadsY, int threadsZ);

void RegisterComputeShaderClassID();
