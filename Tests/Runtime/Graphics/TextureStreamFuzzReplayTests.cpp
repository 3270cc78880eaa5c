// The Texture2D and Texture3D stream-read fuzz entries over their corpora and over mutations of
// the corpus files (bytes changed at random, ends cut off).
#include "Fuzz/TextureStreamFuzzTargets.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace
{
void RunCorpus(const char* folder, int (*entry)(const uint8_t*, size_t))
{
    ConsoleOutput quiet;
    std::mt19937 random(117);
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/" + folder))
    {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        entry(bytes.data(), bytes.size());
        ++files;
        for (int i = 0; i < 300; ++i)
        {
            std::vector<uint8_t> mutated = bytes;
            for (int changes = 1 + int(random() % 4); changes > 0 && !mutated.empty(); --changes)
                mutated[random() % mutated.size()] = uint8_t(random());
            if (random() % 4 == 0 && !mutated.empty())
                mutated.resize(random() % mutated.size());
            entry(mutated.data(), mutated.size());
        }
    }
    EXPECT_GT(files, 0);
}
} // namespace

TEST(TextureStreamFuzz, Texture2DReadsOfCorpusAndMutationsAgreeWithTheirSizes)
{
    RunCorpus("texture2d_read", &TextureStreamFuzz::FuzzTexture2DRead);
}

TEST(TextureStreamFuzz, Texture3DReadsOfCorpusAndMutationsAgreeWithTheirSizes)
{
    RunCorpus("texture3d_read", &TextureStreamFuzz::FuzzTexture3DRead);
}
