// The texture-upload fuzz entry over its corpus and over generated headers with short data.
#include "Fuzz/TextureUploadFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

#include <random>

TEST(TextureUploadFuzz, CorpusAndGeneratedInputsStayInsideTheirBuffers)
{
    ConsoleOutput quiet;
    // Requiring at least one replayed input keeps an absent corpus from passing unnoticed.
    EXPECT_GT(FuzzReplay::ReplayCorpus("texture_upload", &TextureUploadFuzz::FuzzTextureUpload).size(), 0u);
    // The fixed seed makes each run generate the same inputs.
    std::mt19937 random(14);
    for (int i = 0; i < 3000; ++i)
    {
        // At least 8 bytes, because the header bytes 3 to 6 are overwritten below.
        std::vector<uint8_t> bytes(8 + random() % 600);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        bytes[3] %= 64, bytes[4] = 0, bytes[5] %= 64, bytes[6] = 0;
        TextureUploadFuzz::FuzzTextureUpload(bytes.data(), bytes.size());
    }
}
