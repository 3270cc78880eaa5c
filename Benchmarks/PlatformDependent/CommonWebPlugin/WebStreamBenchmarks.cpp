// Decoding a 64 MiB LZMA web stream through VezerWebStream into memory, against liblzma's own
// decoder loop over the same body. The goal is at least 80% of the plain loop's speed.

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Tools/DataBuilder/WebStreamWriter.h"

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Both benchmarks decode one LZMA stream that a shared fixture builds in memory, and both report
// decoded bytes per second, so their rates compare directly. One feeds the whole stream to a
// VezerWebStream and forces it to finish; the other drives liblzma over the part after the
// stream's header, using the header and decoded sizes the writer recorded in the layout.
constexpr size_t kDataSize = 64u << 20;

struct Fixture
{
    std::vector<uint8_t> stream;
    WebStreamLayout layout;
    Fixture()
    {
        RunStaticInits();
        // Text-like data that compresses a few times, as game data does.
        std::vector<uint8_t> bytes(kDataSize);
        uint32_t x = 12345;
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            // A fixed seed and wrapping 32-bit arithmetic give the same bytes in every run, so
            // results stay comparable.
            x = x * 1103515245u + 12345u;
            // Bits 16 to 19 pick the letter, and a shift of 0 to 3 changes every 4096 bytes: at i
            // = 8192 it is 2, so 'a' becomes 'c'.
            bytes[i] = uint8_t("abcdefghijklmnop"[(x >> 16) & 15] + ((i >> 12) & 3));
        }
        WebStreamOptions options;
        options.preset = 1;
        std::string error;
        if (!WriteWebStream({{"CAB-benchmark", std::move(bytes)}}, options, stream, error, &layout))
            fprintf(stderr, "%s\n", error.c_str());
    }
};

const Fixture& GetFixture()
{
    // Built by the first caller, before its timed loop starts, then shared unchanged.
    static Fixture fixture;
    return fixture;
}

void WebStreamIntoMemory(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state)
    {
        auto* stream = new VezerWebStream("", 0, 0);
        stream->Retain();
        stream->FeedData(fixture.stream.data(), int(fixture.stream.size()), true);
        // The processed size is compared only after this call, when decoding has to be complete.
        stream->ForceFinish();
        if (!stream->GetError().empty() || stream->GetDecoder()->GetProcessedSize() != int(fixture.layout.decodedSize))
            state.SkipWithError("decoding failed");
        stream->Release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.layout.decodedSize));
}

// range(0): input bytes per call, range(1): output bytes per call (0: all at once).
void LiblzmaLoop(benchmark::State& state)
{
    const size_t inputChunk = size_t(state.range(0));
    const size_t outputChunk = size_t(state.range(1));
    const Fixture& fixture = GetFixture();
    const uint8_t* body = fixture.stream.data() + fixture.layout.headerSize;
    const size_t bodySize = fixture.stream.size() - fixture.layout.headerSize;
    std::vector<uint8_t> output(fixture.layout.decodedSize);
    for (auto _ : state)
    {
        // This LZMA1 variant accepts a known decoded size; the second entry ends the list.
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_properties_decode(&filters[0], nullptr, body, 5);
        auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
        options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        // Only the low 32 bits are set, so the decoded size must stay below 4 GiB.
        options->ext_size_low = fixture.layout.decodedSize;
        options->ext_size_high = 0;
        lzma_stream stream = LZMA_STREAM_INIT;
        const lzma_ret started = lzma_raw_decoder(&stream, filters);
        // liblzma allocated the options with malloc, as no allocator was given; the decoder no
        // longer needs them once it is set up.
        free(options);
        if (started != LZMA_OK)
        {
            state.SkipWithError("liblzma did not start");
            break;
        }
        // Skips 5 property bytes and the 8-byte size field, which a raw decoder does not read.
        const uint8_t* input = body + 13;
        const uint8_t* inputEnd = body + bodySize;
        size_t produced = 0;
        lzma_ret result = LZMA_OK;
        while (result == LZMA_OK && produced < output.size())
        {
            // Refills only when all input is used up. With chunks of 0x20000, 300000 bytes go in
            // as 131072, 131072 and 37856.
            if (stream.avail_in == 0)
            {
                stream.next_in = input;
                stream.avail_in = inputChunk == 0 ? size_t(inputEnd - input) : std::min(inputChunk, size_t(inputEnd - input));
                input += stream.avail_in;
            }
            stream.next_out = output.data() + produced;
            stream.avail_out = outputChunk == 0 ? output.size() - produced : std::min(outputChunk, output.size() - produced);
            const size_t room = stream.avail_out;
            result = lzma_code(&stream, LZMA_RUN);
            // Space offered minus space left is what this call wrote: 262144 offered with 2144
            // left adds 260000.
            produced += room - stream.avail_out;
        }
        if (result != LZMA_OK && result != LZMA_STREAM_END)
            state.SkipWithError("liblzma failed");
        lzma_end(&stream);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.layout.decodedSize));
}
}

BENCHMARK(WebStreamIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LiblzmaLoop)->Args({0, 0})->Args({0x20000, 0x40000})->Unit(benchmark::kMillisecond)->UseRealTime();
