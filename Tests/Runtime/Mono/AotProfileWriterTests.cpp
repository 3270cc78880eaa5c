/*
 * Checks the exact bytes that the profile writer produces for a few methods, against an expected
 * string put together by the two helpers here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Runtime/Mono/AotProfileWriter.h"

namespace
{
// Four bytes, lowest first, so 0x10000 becomes 00 00 01 00. The cast to unsigned comes before the
// shift, so -1 gives four FF bytes whatever the compiler does with signed shifts.
std::string Int(int32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((uint32_t(value) >> shift) & 0xff);
    return bytes;
}

// The byte count goes in front and no zero byte follows: "Hit" becomes 03 00 00 00 and three
// letters.
std::string Text(const std::string& text) { return Int(int32_t(text.size())) + text; }
}

// Every image and class is written once, before its first method, and every record takes the next
// id; a method added again is not written again.
TEST(AotProfileWriter, WritesEachImageClassAndMethodOnceWithSharedIds)
{
    AotProfileWriter writer;
    writer.AddMethod("Game", "GUID-1", ".Hero", "Start", 0, "void()");
    writer.AddMethod("Game", "GUID-1", ".Hero", "Hit", 2, "int(int,string)");
    writer.AddMethod("Game", "GUID-1", ".Hero", "Start", 0, "void()");
    // Same method name and signature as the first, but in another image and class, so it is a new
    // method. The repeated Start before it used up no id: this image gets 4, its class 5 and the
    // method 6.
    writer.AddMethod("Engine", "GUID-2", "Vezer.Panel/Node", "Start", 0, "void()");

    const std::string expected = std::string("AOTPROFILE") + Int(0x10000) +
                                 char(1) + Int(0) + Text("Game") + Text("GUID-1") +
                                 char(2) + Int(1) + char(0x12) + Int(0) + Int(-1) + Text(".Hero") +
                                 char(4) + Int(2) + Int(1) + Int(-1) + Int(0) + Text("Start") + Text("void()") +
                                 char(4) + Int(3) + Int(1) + Int(-1) + Int(2) + Text("Hit") + Text("int(int,string)") +
                                 char(1) + Int(4) + Text("Engine") + Text("GUID-2") +
                                 char(2) + Int(5) + char(0x12) + Int(4) + Int(-1) + Text("Vezer.Panel/Node") +
                                 char(4) + Int(6) + Int(5) + Int(-1) + Int(0) + Text("Start") + Text("void()") +
                                 char(0) + Int(0);
    EXPECT_EQ(writer.Finish(), expected);
    EXPECT_EQ(writer.Finish(), expected) << "Finish leaves the records as they are";
}
