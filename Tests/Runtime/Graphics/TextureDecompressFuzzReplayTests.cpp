// The block-decoder fuzz entry over its corpus and over generated inputs.
#include "Fuzz/TextureDecompressFuzzTarget.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

TEST(TextureDecompressFuzz, CorpusAndGeneratedInputsStayInsideTheirBuffers)
{
    ConsoleOutput quiet;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/texture_decompress"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TextureDecompressFuzz::FuzzTextureDecompress(bytes.data(), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0);
    std::mt19937 random(16);
    for (int i = 0; i < 2000; ++i)
    {
        std::vector<uint8_t> bytes(4 + random() % 300);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        TextureDecompressFuzz::FuzzTextureDecompress(bytes.data(), bytes.size());
    }
}
