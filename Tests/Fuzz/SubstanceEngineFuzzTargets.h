#pragma once

// The substance engine's readers over any bytes: a package (read, pushed and linked with every
// output selected) and linked data (read into a render handle and computed when its outputs are
// small). FuzzSubstancePackage and FuzzSubstanceLinkedData call them; the engine's tests run them
// over corpus/substance_package/ and corpus/substance_linked/.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "External/SubstanceEngine/SubstancePackage.h"

inline int FuzzSubstancePackage(const uint8_t* data, size_t size)
{
    SubstancePackage package;
    std::string error;
    const bool valid = ReadSubstancePackage(data, size, package, error);
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;
    if (CreateLinkerContext(&context, kSubstanceLinkerVersion, kSubstanceLinkerEngineCode) != 0)
        return 0;
    if (CreateLinkerHandle(&handle, context) == 0)
    {
        if (PushLinkerPackage(handle, data, size) == 0 && valid)
        {
            for (const SubstancePackageGraph& graph : package.graphs)
                for (const SubstancePackageOutput& output : graph.outputs)
                    SelectLinkerOutputs(handle, kSubstanceLinkerSelectSelect, output.identifier);
            const uint8_t* linked = nullptr;
            size_t linkedSize = 0;
            if (LinkSubstances(handle, &linked, &linkedSize) == 0)
            {
                SubstanceLinkedData read;
                ReadSubstanceLinkedData(linked, linkedSize, read, error);
            }
        }
        ReleaseLinkerHandle(handle);
    }
    ReleaseLinkerContext(context);
    return 0;
}

inline int FuzzSubstanceLinkedData(const uint8_t* data, size_t size)
{
    // The render engine wants 4-byte aligned data.
    std::vector<uint32_t> aligned((size + 3) / 4 + 1);
    std::memcpy(aligned.data(), data, size);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(aligned.data());
    SubstanceLinkedData linked;
    std::string error;
    if (!ReadSubstanceLinkedData(bytes, size, linked, error))
        return 0;
    // Computes only when every output's graph asks for at most 32 x 32.
    bool small = true;
    for (const SubstanceLinkedOutput& output : linked.outputs)
    {
        bool sized = false;
        for (const SubstanceLinkedInput& input : linked.inputs)
            if (input.graph == output.graph && input.name == "$outputsize")
                sized = input.defaultValue[0] <= 5 && input.defaultValue[1] <= 5;
        small = small && sized;
    }
    SubstanceRenderContext* context = nullptr;
    SubstanceRenderHandle* handle = nullptr;
    if (CreateRenderContext(&context, nullptr, kSubstanceRenderVersion, 0) != 0)
        return 0;
    if (CreateRenderHandle(&handle, context, bytes, size, 0) == 0)
    {
        SubstanceInputDescription input;
        for (uint32_t i = 0; DescribeInput(handle, i, &input) == 0; ++i)
            QueueInputValue(handle, kSubstanceHintFlag, i, input.type, nullptr, 0);
        SubstanceOutputDescription output;
        for (uint32_t i = 0; small && DescribeOutput(handle, i, &output) == 0; ++i)
            QueueOutputs(handle, kSubstanceQueueOutputsFlag, &output.identifier, 1, 0);
        if (small)
            RunComputation(handle, 0);
        EndBatch(handle);
        ReleaseRenderHandle(handle);
    }
    ReleaseRenderContext(context);
    return 0;
}
