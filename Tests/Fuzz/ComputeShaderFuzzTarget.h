#pragma once

// The entry function of the compute-shader fuzz target: any bytes as the stored form of a compute
// shader asset are read, the runtime tables built (or the asset refused), a parameter named by the
// first kernel written, and what was read must write, read and write again to the same bytes. No
// device is installed. It must neither crash nor read or write outside its tables.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/TransferTestSupport.h"
#include "Runtime/Shaders/ComputeShader.h"

namespace ComputeShaderFuzz
{
inline int FuzzComputeShader(const uint8_t* data, size_t size)
{
    ComputeShader* first = static_cast<ComputeShader*>(ProduceObject<ComputeShader>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *first, true);
    const uint8_t value[64] = {1, 2, 3, 4};
    for (const ComputeShaderCB& cb : first->GetConstantBuffers())
        for (const ComputeShaderParam& param : cb.params)
            for (int count : {0, 4, 16, 64})
                first->SetParam(param.name.id, count, value);
    if (!first->GetKernels().empty())
    {
        const FastPropertyName name = first->GetKernels()[0].name.id;
        const int kernel = ComputeShaderFindKernel(*first, name);
        ComputeShaderSetTexture(*first, kernel, name, 7);
        ComputeShaderSetBuffer(*first, kernel, name, 9);
    }
    RecordTransferTest::CheckWritesStably<ComputeShader>(written, true);
    DeleteObjectWithLabel(first);
    return 0;
}
} // namespace ComputeShaderFuzz
