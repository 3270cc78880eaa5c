#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/Cursor.h"

namespace
{
// A texture as the cursor table sees it: an instance ID and a device texture ID.
class FakeCursorTexture : public Object
{
public:
    FakeCursorTexture(int instanceID, int textureID) : Object(kMemDefault), textureID(textureID) { SetInstanceID(instanceID); }
    int textureID;
};

// What the cursor binding hands the table: the texture and its device texture ID.
void SetCursor(FakeCursorTexture* texture, float hotspotX, float hotspotY)
{
    ::SetCursor(texture, texture != nullptr ? texture->textureID : 0, hotspotX, hotspotY);
}

class CursorTableTest : public testing::Test
{
protected:
    void SetUp() override { DestroyCursorTable(); }
    void TearDown() override { DestroyCursorTable(); }

    static void ExpectRecord(const CursorRecord& record, int instanceID, float x, float y)
    {
        EXPECT_EQ(record.platformCursor, nullptr);
        EXPECT_EQ(record.textureInstanceID, instanceID);
        EXPECT_EQ(record.hotspotX, x);
        EXPECT_EQ(record.hotspotY, y);
    }
};
} // namespace

TEST_F(CursorTableTest, ClearingTheCursorRestoresTheDefaultOrNothingBeforeOne)
{
    FakeCursorTexture arrow(-20, 7), hand(-22, 9);

    SetCursor(&hand, 1.0f, 2.0f);
    SetCursor(static_cast<FakeCursorTexture*>(nullptr), 0.0f, 0.0f);
    ExpectRecord(GetCursorTable().currentCursor, 0, 0.0f, 0.0f);
    EXPECT_FALSE(GetCursorTable().defaultSet);

    SetDefaultCursor(&arrow, 3.0f, 4.0f);
    EXPECT_TRUE(GetCursorTable().defaultSet);
    ExpectRecord(GetCursorTable().defaultCursor, -20, 3.0f, 4.0f);
    ExpectRecord(GetCursorTable().currentCursor, -20, 3.0f, 4.0f);

    SetCursor(&hand, 5.0f, 6.0f);
    ExpectRecord(GetCursorTable().currentCursor, -22, 5.0f, 6.0f);
    SetCursor(static_cast<FakeCursorTexture*>(nullptr), 5.0f, 6.0f);
    ExpectRecord(GetCursorTable().currentCursor, -20, 3.0f, 4.0f);
}

TEST_F(CursorTableTest, TheCacheKeepsOneRecordPerTextureAndReplacesItForAnotherHotspot)
{
    FakeCursorTexture hand(-22, 9), sameDeviceTexture(-30, 9), other(-24, 11);

    SetCursor(&hand, 1.0f, 2.0f);
    SetCursor(&other, 0.0f, 0.0f);
    EXPECT_EQ(GetCursorTable().cache.size(), 2u);

    // Within 1e-6 in both coordinates: the cached record (of the texture first seen) is reused.
    SetCursor(&sameDeviceTexture, 1.0f + 5e-7f, 2.0f);
    ExpectRecord(GetCursorTable().currentCursor, -22, 1.0f, 2.0f);
    EXPECT_EQ(GetCursorTable().cache.size(), 2u);

    // Another hotspot: the entry is replaced.
    SetCursor(&hand, 1.0f, 2.5f);
    ExpectRecord(GetCursorTable().currentCursor, -22, 1.0f, 2.5f);
    ASSERT_EQ(GetCursorTable().cache.count(9), 1u);
    ExpectRecord(GetCursorTable().cache.at(9), -22, 1.0f, 2.5f);
    EXPECT_EQ(GetCursorTable().cache.size(), 2u);
}

TEST_F(CursorTableTest, DefaultCursorOfNoneChangesNothing)
{
    FakeCursorTexture hand(-22, 9);
    SetCursor(&hand, 1.0f, 2.0f);
    SetDefaultCursor(nullptr, 8.0f, 8.0f);
    EXPECT_FALSE(GetCursorTable().defaultSet);
    ExpectRecord(GetCursorTable().defaultCursor, 0, 0.0f, 0.0f);
    ExpectRecord(GetCursorTable().currentCursor, -22, 1.0f, 2.0f);

    // A destroyed table starts again all zero.
    DestroyCursorTable();
    EXPECT_TRUE(GetCursorTable().cache.empty());
    ExpectRecord(GetCursorTable().currentCursor, 0, 0.0f, 0.0f);
}
