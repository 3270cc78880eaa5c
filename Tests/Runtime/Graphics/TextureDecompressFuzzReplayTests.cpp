// The block-decoder fuzz entry over its corpus and over generated inputs.
#include "Fuzz/TextureDecompressFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

#include <random>

// Replays the stored corpus through the decoder entry, failing if the replay yields nothing, then
// feeds the entry 2000 random buffers from a fixed seed, so a failure repeats with the same bytes.
TEST(TextureDecompressFuzz, CorpusAndGeneratedInputsStayInsideTheirBuffers)
{
    ConsoleOutput quiet;
    EXPECT_GT(FuzzReplay::ReplayCorpus("texture_decompress", &TextureDecompressFuzz::FuzzTextureDecompress).size(), 0u);
    std::mt19937 random(16);
    for (int i = 0; i < 2000; ++i)
    {
        // Lengths run from 4 to 303 bytes.
        std::vector<uint8_t> bytes(4 + random() % 300);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        TextureDecompressFuzz::FuzzTextureDecompress(bytes.data(), bytes.size());
    }
}
