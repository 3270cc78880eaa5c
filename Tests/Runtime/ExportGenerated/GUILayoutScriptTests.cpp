// The automatic layout's rules and the text editor's operations, as case tables in C#.
#include "Runtime/Mono/MonoTestSupport.h"

using GUILayoutScripts = ScriptingTest;

// Constraint order, margin collapse, spacing with spaces, interpolation, flexible-space weights,
// half-even rounding, empty and capped groups, the replay cursor, scroll regions, aspect and grid
// items, and separate caches for a window and a behaviour with one identifier.
TEST_F(GUILayoutScripts, LayoutTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.GUILayoutTables:Mismatches()", nullptr), "");
}

// Deletion by character, word and line, word boundaries, selections, the copy buffer and its
// password guard, focus, undo and the key map (caps lock ignored).
TEST_F(GUILayoutScripts, TextEditorTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.TextEditorTable:Mismatches()", nullptr), "");
}
