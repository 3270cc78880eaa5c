#include "Runtime/Graphics/Gradient.h"

#include <gtest/gtest.h>

#include <vector>

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/GradientFuzzTarget.h"

namespace
{
std::vector<uint8_t> Stored(const Gradient& gradient)
{
    GradientFuzz::StoredGradient holder{gradient};
    return RecordTransferTest::WriteObjectToBytes(holder);
}

Gradient Read(const std::vector<uint8_t>& bytes)
{
    GradientFuzz::StoredGradient holder;
    RecordTransferTest::ReadObjectFromBytes(bytes.data(), bytes.size(), holder);
    return holder.gradient;
}
} // namespace

TEST(Gradient, KeysSortStablyByTimeAndTenKeysKeepTheFirstEight)
{
    Gradient gradient;
    std::vector<Gradient::AlphaKey> alphas;
    for (int i = 0; i < 10; ++i)
        alphas.push_back({float(i) / 10.0f, float(9 - i) / 10.0f});
    gradient.SetAlphaKeys(alphas.data(), int(alphas.size()));
    ASSERT_EQ(gradient.GetAlphaKeyCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(gradient.GetKey(i).a, Gradient::FloatToByte(float(7 - i) / 10.0f)) << i;  // the first eight given, sorted

    const Gradient::ColorKey equal[3] = {{1, 0, 0, 1, 0.5f}, {0, 1, 0, 1, 0.5f}, {0, 0, 1, 1, 0.25f}};
    gradient.SetColorKeys(equal, 3);
    EXPECT_EQ(gradient.GetKey(0).b, 255);
    EXPECT_EQ(gradient.GetKey(1).r, 255);  // equal times keep their order
    EXPECT_EQ(gradient.GetKey(2).g, 255);
    EXPECT_EQ(gradient.GetKey(0).a, Gradient::FloatToByte(0.7f));  // colour keys leave the alpha bytes
}

TEST(Gradient, StoredFormIsSixtyEightBytesAndAReadMakesShortKeyListsConstant)
{
    Gradient gradient;
    const Gradient::ColorKey keys[2] = {{0, 0, 0, 1, 0}, {1, 1, 1, 1, 1}};
    gradient.SetColorKeys(keys, 2);
    const std::vector<uint8_t> bytes = Stored(gradient);
    ASSERT_EQ(bytes.size(), 68u);
    EXPECT_EQ(Read(bytes).Evaluate(0.5f), ColorRGBA32(127, 127, 127, 255));

    std::vector<uint8_t> broken = bytes;
    broken[64] = 1;    // one colour key
    broken[65] = 200;  // more alpha keys than there are
    const Gradient read = Read(broken);
    EXPECT_EQ(read.GetColorKeyCount(), 2);
    EXPECT_EQ(read.GetColorTime(1), 65535);
    EXPECT_EQ(read.Evaluate(0.9f), ColorRGBA32(0, 0, 0, 255));  // key 0's colour throughout
    EXPECT_EQ(read.GetAlphaKeyCount(), 8);
}

TEST(Gradient, CorpusAndMutatedInputsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("gradient_read", &GradientFuzz::FuzzGradientRead);
    ASSERT_GE(files.size(), 4u);
    FuzzReplay::ReplayMutationsOf(files, &GradientFuzz::FuzzGradientRead, 105, 2000);
}
