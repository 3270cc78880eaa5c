/*
 * Checks how vertex sources are bound to shader targets, with the masks and the default flag that
 * follow from the bindings, and how channel names are parsed into numbers.
 */
#include "Runtime/GfxDevice/ChannelBindings.h"

#include <gtest/gtest.h>

TEST(ChannelBindings, DefaultFlagFollowsTheBoundPairs)
{
    ChannelBindings bindings;
    EXPECT_TRUE(bindings.IsDefault());
    EXPECT_EQ(-1, bindings.GetSourceForTarget(1));

    bindings.BindChannel(0, 1); // VERTEX
    bindings.BindChannel(2, 2); // COLOR
    EXPECT_TRUE(bindings.IsDefault());
    bindings.BindChannel(1, 5); // NORMAL where TEXCOORD belongs
    EXPECT_FALSE(bindings.IsDefault());
    // Bit t stands for target t: targets 1, 2 and 5 give 2 + 4 + 32 = 0x26, and sources 0, 1 and 2
    // give 1 + 2 + 4 = 0x7.
    EXPECT_EQ(0x26u, bindings.GetTargetMask());
    EXPECT_EQ(0x7u, bindings.GetSourceMask());

    bindings.UnbindChannel(5);
    EXPECT_TRUE(bindings.IsDefault());
    EXPECT_EQ(0x6u, bindings.GetTargetMask());
    EXPECT_EQ(0x7u, bindings.GetSourceMask()) << "source bits stay after unbinding";
    EXPECT_EQ(-1, bindings.GetSourceForTarget(5));

    // Out-of-range targets are ignored, a source that is no channel is never a default pair.
    bindings.BindChannel(0, 29);
    bindings.BindChannel(0, -1);
    EXPECT_EQ(0x6u, bindings.GetTargetMask());
    bindings.BindChannel(9, 8);
    EXPECT_FALSE(bindings.IsDefault());
}

TEST(ChannelBindings, ParsesChannelNamesIgnoringCase)
{
    // Names must match in full apart from case. The first texture coordinate has no digit, so
    // "TEXCOORD" is 3, "texcoord1" is 4 and "TEXCOORD0" is no channel.
    const struct
    {
        const char* name;
        int channel;
    } cases[] = {{"VERTEX", 0}, {"normal", 1}, {"Color", 2}, {"TEXCOORD", 3}, {"texcoord1", 4}, {"TANGENT", 5},
                 {"TEXCOORD0", -1}, {"", -1}, {"VERTEXX", -1}, {"a very long name that is no channel", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.channel, ParseShaderChannelName(c.name)) << c.name;
    EXPECT_EQ(-1, ParseShaderChannelName(nullptr));
}
