// The material stream-read fuzz entry over its corpus and over mutations of it (bytes changed at
// random, ends cut off).
#include "Fuzz/MaterialFuzzTarget.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

TEST(MaterialFuzz, CorpusAndMutationsReadBuildAndRoundTrip)
{
    ConsoleOutput quiet;
    std::mt19937 random(21);
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/material_read"))
    {
        std::ifstream in(file.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        MaterialFuzz::FuzzMaterialRead(bytes.data(), bytes.size());
        ++files;
        for (int i = 0; i < 300; ++i)
        {
            std::vector<uint8_t> mutated = bytes;
            for (int changes = 1 + int(random() % 4); changes > 0 && !mutated.empty(); --changes)
                mutated[random() % mutated.size()] = uint8_t(random());
            if (random() % 4 == 0 && !mutated.empty())
                mutated.resize(random() % mutated.size());
            MaterialFuzz::FuzzMaterialRead(mutated.data(), mutated.size());
        }
    }
    EXPECT_EQ(2, files);
}
