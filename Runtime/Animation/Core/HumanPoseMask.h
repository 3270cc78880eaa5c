#pragma once

// Which parts of a human pose an operation touches: bit 0 the root, bits 1-52 the body muscles
// (muscle i at bit i + 1), bits 53-56 the goal transforms, 57 and 58 the left and right hands'
// muscles; bits 59-63 are always clear.

#include <cstdint>

namespace dadarir
{
struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;

    static constexpr int kRootBit = 0, kFirstMuscleBit = 1, kFirstGoalBit = 53, kLeftHandBit = 57, kRightHandBit = 58;

    static HumanPoseMask Full() { return {0xFFFFFFFFu, 0x07FFFFFFu}; }
    bool Test(int bit) const { return ((bit < 32 ? word0 >> bit : word1 >> (bit - 32)) & 1u) != 0; }
    void Set(int bit, bool on = true)
    {
        uint32_t& word = bit < 32 ? word0 : word1;
        const uint32_t flag = 1u << (bit % 32);
        word = on ? (word | flag) : (word & ~flag);
    }
    bool operator==(const HumanPoseMask&) const = default;
};
} // namespace dadarir
