// The cursor native records the script's texture and hotspot in the cursor table; none selects the
// default cursor. Reproduction refuses its one call.
#include "Runtime/ExportGenerated/CursorBindings.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Misc/Cursor.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedWrappers.h"

using CursorBindings = ScriptingTest;

TEST_F(CursorBindings, SetCursorRecordsTextureAndHotspotAndNoneIsTheDefault)
{
    Object* texture = NewTestObject(kClassTestLamp);
    const Vector2f hotspot(3.5f, 7.0f);
    // The hotspot goes in by address and the texture as its managed wrapper; the table is then
    // checked for the texture's instance ID, not a pointer.
    Cursor_INTERNAL_CALL_SetCursor(ObjectToManagedWrapper(texture), &hotspot, 1);
    CursorTable& table = GetCursorTable();
    EXPECT_EQ(table.currentCursor.textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(table.currentCursor.hotspotX, 3.5f);
    EXPECT_EQ(table.currentCursor.hotspotY, 7.0f);

    // A marker value: the current cursor still holds the texture's ID from the call above, so
    // reading 77 afterwards shows that the default replaced it.
    table.defaultCursor.textureInstanceID = 77;
    InvokeStatic("VezerTests.DeviceCalls:DefaultCursor()", nullptr);
    EXPECT_EQ(table.currentCursor.textureInstanceID, 77);
    // Drops the planted default with the table; the reference taken above must not be used past
    // this point.
    DestroyCursorTable();
    DestroyObjectNow(texture);
}

TEST_F(CursorBindings, ReproductionRefusesOutsideDevelopmentBuilds)
{
    // The refusal comes back as text, exception type and message together, so a change to either
    // fails the comparison.
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:Reproduce()", nullptr),
              "VezerException: This method only works with internal development builds.");
}
