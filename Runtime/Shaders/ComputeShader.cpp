/*
 * Loads a compute shader's kernel and buffer descriptions, turns them into fixed-size binding
 * tables and device objects, and dispatches kernels from them. After loading, AwakeAfterLoad
 * checks the stored tables and only then builds the runtime data; m_Built records the result and
 * gates the setters and the dispatch. SetParam writes into one CPU block and marks the buffers it
 * touched, the texture and buffer setters write handles into a kernel's tables, and
 * ComputeShaderDispatch passes this state to the device before starting the program.
 */
#include "Runtime/Shaders/ComputeShader.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>

namespace
{
// A name is stored as its text; reading interns it.
template<class TransferFunction>
void TransferName(ComputeShaderName& name, const char* fieldName, TransferFunction& transfer)
{
    // Lookups compare the id and not the text, so a text changed without a reading transfer is
    // still found under its former id.
    transfer.Transfer(name.text, fieldName);
    if constexpr (TransferFunction::IsReading())
        name.id = FastPropertyName(name.text);
}

// An entry whose id was never set matches nothing, not even a name that is equally unset.
bool SameName(const ComputeShaderName& stored, FastPropertyName name) { return stored.id.IsValid() && stored.id == name; }
} // namespace

// The order of the calls in these Transfer methods is the stored field order, for reading as well
// as writing; swapping two lines changes the format.
template<class TransferFunction>
void ComputeShaderResource::Transfer(TransferFunction& transfer)
{
    TransferName(name, "name", transfer);
    transfer.Transfer(bindPoint, "bindPoint");
}

template<class TransferFunction>
void ComputeShaderBuiltinSampler::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(sampler, "sampler");
    transfer.Transfer(bindPoint, "bindPoint");
}

template<class TransferFunction>
void ComputeShaderParam::Transfer(TransferFunction& transfer)
{
    TransferName(name, "name", transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(offset, "offset");
    transfer.Transfer(arraySize, "arraySize");
    transfer.Transfer(rowCount, "rowCount");
    transfer.Transfer(colCount, "colCount");
}

template<class TransferFunction>
void ComputeShaderCB::Transfer(TransferFunction& transfer)
{
    TransferName(name, "name", transfer);
    transfer.Transfer(byteSize, "byteSize");
    transfer.Transfer(params, "params");
}

template<class TransferFunction>
void ComputeShaderKernel::Transfer(TransferFunction& transfer)
{
    TransferName(name, "name", transfer);
    transfer.Transfer(cbs, "cbs");
    transfer.Transfer(textures, "textures");
    transfer.Transfer(builtinSamplers, "builtinSamplers");
    transfer.Transfer(inBuffers, "inBuffers");
    transfer.Transfer(outBuffers, "outBuffers");
    transfer.Transfer(code, "code");
    // The code is a byte array of any length, so 5 bytes need 3 of padding before the next
    // kernel's fields start.
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(ComputeShader)

template<class TransferFunction>
void ComputeShader::Transfer(TransferFunction& transfer)
{
    // The kernels and constant buffers hold no object references, so a pointer remap has nothing
    // to visit beyond the base class.
    NamedObject::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Kernels, "kernels");
        transfer.Transfer(m_ConstantBuffers, "constantBuffers");
    }
}

// The template body exists only in this source file, so a transfer type used from elsewhere has to
// be instantiated here.
template void ComputeShader::Transfer(BinaryWriteTransfer& transfer);
template void ComputeShader::Transfer(BinaryReadTransfer& transfer);
template void ComputeShader::Transfer(PPtrRemapTransfer& transfer);
template void ComputeShader::Transfer(TypeTreeTransfer& transfer);

ComputeShader::~ComputeShader() { ReleaseRuntimeData(); }

// Guards the fixed 16-entry arrays that BuildRuntimeData fills without bounds checks of its own.
// Returns the first problem found as text for the error message.
std::string ComputeShader::CheckTables() const
{
    if (m_ConstantBuffers.size() > size_t(kMaxConstantBuffers))
        return Format("%u constant buffers (at most %d)", unsigned(m_ConstantBuffers.size()), kMaxConstantBuffers);
    // 0 and 65536 bytes pass, -1 and 65537 do not. With at most 16 buffers the block stays within
    // 1048576 bytes, so the 32-bit offsets cannot overflow.
    for (const ComputeShaderCB& cb : m_ConstantBuffers)
        if (cb.byteSize < 0 || cb.byteSize > kMaxConstantBufferBytes)
            return Format("constant buffer '%s' of %d bytes (0 to %d)", cb.name.text.c_str(), cb.byteSize,
                          kMaxConstantBufferBytes);
    for (const ComputeShaderKernel& kernel : m_Kernels)
    {
        const struct
        {
            size_t count;
            const char* kind;
        } tables[] = {{kernel.cbs.size(), "constant buffers"},
                      {kernel.textures.size(), "textures"},
                      {kernel.builtinSamplers.size(), "samplers"},
                      {kernel.inBuffers.size(), "input buffers"},
                      {kernel.outBuffers.size(), "output buffers"}};
        // Each of a kernel's five tables is held to the limit separately; 16 textures together
        // with 16 input buffers are fine.
        for (const auto& table : tables)
            if (table.count > size_t(kMaxResources))
                return Format("kernel '%s' with %u %s (at most %d)", kernel.name.text.c_str(), unsigned(table.count),
                              table.kind, kMaxResources);
    }
    return std::string();
}

void ComputeShader::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    (void)mode;
    // Comes before the check, so a refused asset is left without runtime data and m_Built stays
    // false.
    ReleaseRuntimeData();
    const std::string problem = CheckTables();
    if (!problem.empty())
    {
        ErrorString(Format("Compute shader '%s' is not supported: %s", GetName(), problem.c_str()).c_str());
        return;
    }
    BuildRuntimeData();
}

// Expects tables that CheckTables accepted and runtime data that has been released. Without a
// device the CPU side is still built: programs are 0, parameters can be set, and a dispatch
// returns early.
void ComputeShader::BuildRuntimeData()
{
    GfxDevice* device = GetGfxDevicePtr();
    // KernelBinding{} zeroes every table.
    m_Bindings.assign(m_Kernels.size(), KernelBinding{});
    for (size_t k = 0; k < m_Kernels.size(); ++k)
    {
        const ComputeShaderKernel& kernel = m_Kernels[k];
        KernelBinding& binding = m_Bindings[k];
        binding.program = device != nullptr ? device->CreateComputeProgram(kernel.code.data(), kernel.code.size()) : 0;
        // Zero is a usable bind point, so -1 marks a buffer this kernel does not use; the dispatch
        // tests for it.
        for (int32_t& point : binding.cbBindPoints)
            point = -1;
        // Links the kernel's buffer names to the shader-wide list. The result is indexed by the
        // position in m_ConstantBuffers, not by the position in kernel.cbs, and a name without a
        // match is ignored.
        for (const ComputeShaderResource& cb : kernel.cbs)
            for (size_t b = 0; b < m_ConstantBuffers.size(); ++b)
                if (m_ConstantBuffers[b].name.text == cb.name.text)
                {
                    binding.cbBindPoints[b] = cb.bindPoint;
                    break;
                }
        for (size_t i = 0; i < kernel.textures.size(); ++i)
            binding.textureBindPoints[i] = kernel.textures[i].bindPoint;
        // Bind point 3 with sampler 2 packs to 0x00020003. The mask keeps a bind point wider than
        // 16 bits from spilling into the sampler half.
        for (size_t i = 0; i < kernel.builtinSamplers.size(); ++i)
            binding.samplers[i] = (uint32_t(kernel.builtinSamplers[i].bindPoint) & 0xFFFFu) |
                                  (uint32_t(kernel.builtinSamplers[i].sampler) << 16);
        for (size_t i = 0; i < kernel.inBuffers.size(); ++i)
            binding.inBindPoints[i] = kernel.inBuffers[i].bindPoint;
        for (size_t i = 0; i < kernel.outBuffers.size(); ++i)
            binding.outBindPoints[i] = uint32_t(kernel.outBuffers[i].bindPoint);
    }
    // Lays the buffers back to back: sizes 64, 16 and 32 get offsets 0, 64 and 80 in a block of
    // 112 bytes.
    uint32_t offset = 0;
    for (size_t b = 0; b < m_ConstantBuffers.size(); ++b)
    {
        m_Offsets[b] = offset;
        m_Sizes[b] = uint32_t(m_ConstantBuffers[b].byteSize);
        offset += m_Sizes[b];
    }
    m_Block.assign(offset, 0);
    m_DirtyMask = 0;
    if (device != nullptr)
        device->CreateComputeConstantBuffers(int(m_ConstantBuffers.size()), m_Sizes, m_DeviceBuffers);
    // Set last, once the tables, the block and the offsets that the setters index are in place.
    m_Built = true;
}

void ComputeShader::ReleaseRuntimeData()
{
    // Makes a repeated call harmless, such as the destructor's after a refused load.
    if (!m_Built)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        for (KernelBinding& binding : m_Bindings)
            device->DestroyComputeProgram(binding.program);
        device->DestroyComputeConstantBuffers(int(m_ConstantBuffers.size()), m_DeviceBuffers);
    }
    m_Bindings.clear();
    m_Block.clear();
    std::memset(m_Offsets, 0, sizeof(m_Offsets));
    std::memset(m_Sizes, 0, sizeof(m_Sizes));
    std::memset(m_DeviceBuffers, 0, sizeof(m_DeviceBuffers));
    m_DirtyMask = 0;
    m_Built = false;
}

// Every match is written, since the same parameter name may occur in several buffers. Buffers
// written before a match that does not fit keep their new value.
void ComputeShader::SetParam(FastPropertyName name, int byteCount, const void* data)
{
    // A null pointer is accepted only together with a count of zero.
    if (!m_Built || byteCount < 0 || (byteCount > 0 && data == nullptr))
        return;
    for (size_t b = 0; b < m_ConstantBuffers.size(); ++b)
        for (const ComputeShaderParam& param : m_ConstantBuffers[b].params)
        {
            if (!SameName(param.name, name))
                continue;
            // Offset and count compared apart, so that no sum can wrap.
            const uint32_t size = m_Sizes[b];
            // In a 64-byte buffer, offset 48 leaves room for 16 bytes; 17 are refused. The offset
            // is tested first, so the subtraction cannot go below zero.
            if (param.offset < 0 || uint32_t(param.offset) >= size || uint32_t(byteCount) > size - uint32_t(param.offset))
                return;
            // Bit b stands for buffer b, so buffer 2 sets 4; the limit of 16 buffers keeps the
            // shift inside the 32-bit mask.
            m_DirtyMask |= 1u << b;
            if (byteCount > 0)
                std::memcpy(m_Block.data() + m_Offsets[b] + uint32_t(param.offset), data, size_t(byteCount));
        }
}

int ComputeShaderFindKernel(const ComputeShader& shader, FastPropertyName name)
{
    // The cast is there because GetKernels has no const form; the list is only read.
    const std::vector<ComputeShaderKernel>& kernels = const_cast<ComputeShader&>(shader).GetKernels();
    for (size_t k = 0; k < kernels.size(); ++k)
        if (SameName(kernels[k].name, name))
            return int(k);
    return -1;
}

namespace
{
// The index returned serves both the kernel's stored table and the table of the same kind in its
// KernelBinding, as both keep the same order.
int FindResource(const std::vector<ComputeShaderResource>& resources, FastPropertyName name)
{
    for (size_t i = 0; i < resources.size(); ++i)
        if (SameName(resources[i].name, name))
            return int(i);
    return -1;
}
} // namespace

void ComputeShaderSetTexture(ComputeShader& shader, int kernel, FastPropertyName name, uint32_t texture)
{
    // Without built data the bindings are empty although the kernels may not be, so the kernel
    // range alone would not protect the index below.
    if (!shader.IsRuntimeDataBuilt() || kernel < 0 || size_t(kernel) >= shader.GetKernels().size())
        return;
    const ComputeShaderKernel& record = shader.GetKernels()[size_t(kernel)];
    ComputeShader::KernelBinding& binding = shader.GetBindings()[size_t(kernel)];
    const int in = FindResource(record.textures, name);
    if (in >= 0)
        binding.textures[in] = texture;
    // Searched even after an input match: one name can stand for both an input and an output of
    // the kernel.
    const int out = FindResource(record.outBuffers, name);
    if (out >= 0)
    {
        binding.outTextures[out] = texture;
        // Bind point 2 becomes 0x80000002; ComputeShaderSetBuffer clears the bit and gives 2
        // again. Whichever setter ran last decides how the output slot is read.
        binding.outBindPoints[out] |= ComputeShader::kOutputTextureBit;
    }
}

void ComputeShaderSetBuffer(ComputeShader& shader, int kernel, FastPropertyName name, uint32_t buffer)
{
    if (!shader.IsRuntimeDataBuilt() || kernel < 0 || size_t(kernel) >= shader.GetKernels().size())
        return;
    const ComputeShaderKernel& record = shader.GetKernels()[size_t(kernel)];
    ComputeShader::KernelBinding& binding = shader.GetBindings()[size_t(kernel)];
    const int in = FindResource(record.inBuffers, name);
    if (in >= 0)
        binding.inBuffers[in] = buffer;
    const int out = FindResource(record.outBuffers, name);
    if (out >= 0)
    {
        binding.outBuffers[out] = buffer;
        binding.outBindPoints[out] &= ~ComputeShader::kOutputTextureBit;
    }
}

void ComputeShaderDispatch(ComputeShader& shader, int kernel, int threadsX, int threadsY, int threadsZ)
{
    // Tested before the arguments, so the message appears even for an invalid kernel; the failures
    // further down return silently.
    if (!GetGraphicsCaps().hasComputeShaders)
    {
        ErrorString("Platform does not support compute shaders");
        return;
    }
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || !shader.m_Built || kernel < 0 || size_t(kernel) >= shader.m_Kernels.size())
        return;
    const ComputeShader::KernelBinding& binding = shader.m_Bindings[size_t(kernel)];
    // Constants and resources go to the device first, so that the program started below runs with
    // the current values.
    device->UpdateComputeConstantBuffers(int(shader.m_ConstantBuffers.size()), shader.m_DeviceBuffers, shader.m_DirtyMask,
                                         shader.m_Block.data());
    device->UpdateComputeResources(int(shader.m_Kernels[size_t(kernel)].textures.size()), binding.textures,
                                   int(shader.m_Kernels[size_t(kernel)].inBuffers.size()), binding.inBuffers);
    device->DispatchComputeProgram(binding.program, threadsX, threadsY, threadsZ);
    // Only buffers this kernel binds lose their mark. With mask 5 and a kernel using buffer 0
    // alone, 4 remains, so buffer 2 still counts as changed at the next dispatch.
    for (size_t b = 0; b < shader.m_ConstantBuffers.size(); ++b)
        if (binding.cbBindPoints[b] >= 0)
            shader.m_DirtyMask &= ~(1u << b);
}

void RegisterComputeShaderClassID()
{
    // The class itself is registered when the lambda is called; the three remaining callbacks are
    // not used.
    RegisterClassCallbacks(kClassComputeShader, [] { RegisterEngineClass<ComputeShader>(); }, nullptr, nullptr, nullptr);
}
