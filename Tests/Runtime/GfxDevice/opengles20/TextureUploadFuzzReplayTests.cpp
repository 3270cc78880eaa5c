// The texture-upload fuzz entry over its corpus and over generated headers with short data.
#include "Fuzz/TextureUploadFuzzTarget.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

TEST(TextureUploadFuzz, CorpusAndGeneratedInputsStayInsideTheirBuffers)
{
    ConsoleOutput quiet;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/texture_upload"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TextureUploadFuzz::FuzzTextureUpload(bytes.data(), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0);
    std::mt19937 random(14);
    for (int i = 0; i < 3000; ++i)
    {
        std::vector<uint8_t> bytes(8 + random() % 600);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        bytes[3] %= 64, bytes[4] = 0, bytes[5] %= 64, bytes[6] = 0;
        TextureUploadFuzz::FuzzTextureUpload(bytes.data(), bytes.size());
    }
}
