// The PNG and JPEG decoding fuzz entries over their corpora and over corrupted copies of them.
#include "Fuzz/ImageFileFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

// Feeds each corpus file to the matching PNG or JPEG fuzz entry, first as it is and then as 200
// damaged copies; results are ignored, so surviving the decoders is the check.
TEST(ImageFileFuzz, CorporaAndCorruptedCopiesDecodeOrFailCleanly)
{
    ConsoleOutput quiet;
    // A constant seed repeats the same number sequence in every run.
    std::mt19937 random(122);
    for (const char* folder : {"png_decode", "jpeg_decode"})
    {
        const bool png = folder[0] == 'p';
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(FuzzReplay::CorpusFolder(folder)))
        {
            const std::vector<uint8_t> bytes = FuzzReplay::ReadFile(entry.path());
            png ? ImageFileFuzz::FuzzPNGDecode(bytes.data(), bytes.size()) : ImageFileFuzz::FuzzJPEGDecode(bytes.data(), bytes.size());
            ++files;
            for (int i = 0; i < 200; ++i)
            {
                std::vector<uint8_t> copy = bytes;
                for (int flips = 1 + int(random() % 4); flips > 0 && !copy.empty(); --flips)
                    copy[random() % copy.size()] ^= uint8_t(1 + random() % 255);
                // Cuts at most a quarter: 100 bytes keep 75 to 100. The + 1 keeps the divisor
                // above zero for tiny files.
                copy.resize(copy.size() - random() % (copy.size() / 4 + 1));
                png ? ImageFileFuzz::FuzzPNGDecode(copy.data(), copy.size()) : ImageFileFuzz::FuzzJPEGDecode(copy.data(), copy.size());
            }
        }
        // An empty corpus folder would otherwise pass without testing anything.
        EXPECT_GT(files, 0) << folder;
    }
}
