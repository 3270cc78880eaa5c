// The ShaderScript fuzz entry over its corpus, over every cut of the corpus texts and over
// mutated and random texts.
#include "Fuzz/ShaderScriptFuzzTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Feeds the parser's fuzz entry with texts derived from two shader folders. A file is first parsed
// in full and must give a shader without errors, then its prefixes and randomly edited copies go
// in, and purely random bytes follow. Damaged input has no expected result, so returning from the
// call is the whole check.
TEST(ShaderScriptFuzz, CorpusCutsAndMutationsParseSafely)
{
    // A fixed seed repeats the same draws in every run.
    std::mt19937 random(15);
    int files = 0;
    std::vector<std::filesystem::path> corpus;
    for (const char* folder : {"/Tests/Fuzz/corpus/shader_script", "/Tools/DataBuilder/builtin/shaders"})
        for (const auto& entry : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + folder))
            corpus.push_back(entry.path());
    for (const std::filesystem::path& path : corpus)
    {
        const auto entry = std::filesystem::directory_entry(path);
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++files;

        // The corpus holds valid shaders.
        ShaderErrors errors;
        EXPECT_NE(ParseShaderIntermediate(text.data(), text.size(), 8, errors), nullptr);
        EXPECT_FALSE(ShaderErrorsHaveErrors(errors));

        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
        // Both ends count: cut 0 is the empty text and the last cut is the whole file.
        for (size_t cut = 0; cut <= text.size(); ++cut)
            ShaderScriptFuzz::FuzzShaderScript(bytes, cut);
        for (int i = 0; i < 300; ++i)
        {
            std::string mutated = text;
            // One to four edits; 22 counts the literal's own terminator, so indexes 15 and 21 both
            // write a null byte.
            for (int edits = 1 + int(random() % 4); edits > 0; --edits)
                mutated[random() % mutated.size()] = "{}()[]\",*+-/#\n\r\0 Aa09"[random() % 22];
            ShaderScriptFuzz::FuzzShaderScript(reinterpret_cast<const uint8_t*>(mutated.data()), mutated.size());
        }
    }
    // Guards against passing with two empty folders.
    EXPECT_GT(files, 0);
    for (int i = 0; i < 500; ++i)
    {
        std::vector<uint8_t> bytes(random() % 200);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        ShaderScriptFuzz::FuzzShaderScript(bytes.data(), bytes.size());
    }
}
