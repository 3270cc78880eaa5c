/*
 * Tests a UTF-16 string that either owns its units or borrows the caller's, and whose length
 * counts 16-bit units rather than bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Utilities/UTF16String.h"

TEST(UTF16String, ConvertsCopiesAndBorrows)
{
    UTF16String name("Arial.ttf");
    EXPECT_EQ(9, name.length);
    EXPECT_TRUE(name.owns);
    // One character above U+07FF is three bytes and one unit.
    UTF16String euro("\xE2\x82\xAC");
    EXPECT_EQ(1, euro.length);
    EXPECT_EQ(0x20AC, euro.text[0]);
    UTF16String empty("");
    // Empty text needs no memory: the pointer is null and nothing is owned.
    EXPECT_EQ(nullptr, empty.text);
    EXPECT_FALSE(empty.owns);
    // Ill-formed input gives the converter's count, 0.
    EXPECT_EQ(0, UTF16String("\xC0\xAF").length);

    UTF16String copy;
    copy.CopyFrom(name);
    EXPECT_TRUE(copy.owns);
    EXPECT_NE(copy.text, name.text);
    EXPECT_TRUE(copy.Equals(name));
    // Copying an empty string over an owned one must replace the old text with null.
    copy.CopyFrom(empty);
    EXPECT_EQ(nullptr, copy.text);

    uint16_t units[] = {'a', 'b'};
    UTF16String borrowed;
    borrowed.Borrow(units, 2);
    EXPECT_FALSE(borrowed.owns);
    EXPECT_EQ(units, borrowed.text);
    // Destroying a borrowing string must leave the caller's array as it was.
    borrowed.Destroy();
    EXPECT_EQ('a', units[0]);
}
