// The renderer fuzz entry over its corpus and over mutations of its files.
#include "Fuzz/RendererFuzzTarget.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

TEST(RendererFuzz, CorpusAndMutatedInputsReadAndWriteStably)
{
    ConsoleOutput quiet;
    std::vector<std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/renderer_read"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        RendererFuzz::FuzzRendererRead(files.back().data(), files.back().size());
    }
    ASSERT_GE(files.size(), 3u);
    std::mt19937 random(23);
    for (int i = 0; i < 2000; ++i)
    {
        std::vector<uint8_t> bytes = files[random() % files.size()];
        const int flips = 1 + int(random() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] = uint8_t(random());
        bytes.resize(random() % 2 ? bytes.size() : random() % bytes.size());
        RendererFuzz::FuzzRendererRead(bytes.data(), bytes.size());
    }
}
