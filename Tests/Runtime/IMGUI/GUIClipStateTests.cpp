// The clip stack: pushed rectangles cut to their parent, the mouse in local coordinates with its
// inside flag, the conversions, the refused matrix and the unbalanced-stack messages.
#include "IMGUITestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/IMGUI/GUIClipState.h"

namespace
{
// Runs the free clip functions on a local GUIClipState and GUIEventRecord, with no window or
// dispatcher. The fixture's constructor fills the event and opens the stack with
// GUIClipBeginOnGUI, which leaves one base entry, and Push adds entries above it. The calls
// rewrite the event in place, so the mouse and delta read back afterwards are in the coordinates
// of the top entry and matrix. Messages are caught by a ConsoleOutput, which has to exist before
// the call that logs.
struct ClipFixture
{
    GUIClipState clip;
    GUIEventRecord event;
    explicit ClipFixture(Vector2f mouse, Vector2f delta = Vector2f(0, 0), int type = GUIEventRecord::kMouseDown)
    {
        event.type = type;
        event.mousePosition = mouse;
        event.delta = delta;
        GUIClipBeginOnGUI(clip, event);
    }
    void Push(const Rectf& rect, Vector2f scroll = Vector2f(0, 0)) { GUIClipPush(clip, event, rect, scroll, Vector2f(0, 0), false); }
};

bool SameRect(const Rectf& a, const Rectf& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }
} // namespace

TEST(GUIClipStateTest, PushedRectanglesAreCutToTheirParentAndMoveTheMouse)
{
    // In the second row the pushed rectangle spans x 50 - 30 = 20 to 80, and its parent starts at
    // 50. That leaves 30 pixels visible and a scroll of -30, so the mouse at 60 reads 60 - 50 + 30
    // = 40.
    struct Case
    {
        Rectf parent;
        Rectf pushed;
        Vector2f mouse;
        Rectf visible;        // absolute visible rect of the pushed entry
        Vector2f scroll;      // its scroll offset
        Vector2f localMouse;
        bool inside;
    } cases[] = {
        {Rectf(0, 0, 0, 0), Rectf(10, 20, 100, 50), Vector2f(15, 25), Rectf(10, 20, 100, 50), Vector2f(0, 0), Vector2f(5, 5), true},
        // 30 pixels left of its parent: the contents keep their place through the scroll.
        {Rectf(50, 0, 100, 100), Rectf(-30, 10, 60, 20), Vector2f(60, 15), Rectf(50, 10, 30, 20), Vector2f(-30, 0), Vector2f(40, 5), true},
        // Entirely outside: nothing visible, never inside.
        {Rectf(0, 0, 100, 100), Rectf(200, 10, 50, 50), Vector2f(210, 20), Rectf(200, 10, 0, 50), Vector2f(0, 0), Vector2f(10, 10), false},
    };
    for (const Case& c : cases)
    {
        ClipFixture f(c.mouse);
        // A parent of zero width stands for no parent: the rectangle is then pushed straight onto
        // the base entry.
        if (c.parent.width > 0)
            f.Push(c.parent);
        f.Push(c.pushed);
        EXPECT_TRUE(SameRect(GUIClipGetTopmostRect(f.clip), c.visible)) << c.pushed.x;
        EXPECT_EQ(f.clip.stack.back().scrollOffset, c.scroll) << c.pushed.x;
        EXPECT_EQ(f.event.mousePosition, c.localMouse) << c.pushed.x;
        EXPECT_EQ(f.clip.mouseInsideClip, c.inside) << c.pushed.x;
        // The top rectangle comes back as it was pushed, uncut and in its parent's coordinates,
        // unlike the topmost rectangle above, which is absolute and cut.
        EXPECT_TRUE(SameRect(GUIClipGetTopRect(f.clip), c.pushed));
    }
}

TEST(GUIClipStateTest, ConversionsUnderScrolledEntries)
{
    ClipFixture f(Vector2f(0, 0));
    f.Push(Rectf(10, 10, 200, 200), Vector2f(-5, -7));
    f.Push(Rectf(20, 30, 50, 50));
    const GUIClipEntry& top = f.clip.stack.back();
    // The second entry was pushed with no scroll of its own, so this is the parent's scroll
    // carried down.
    EXPECT_EQ(top.globalScrollOffset, Vector2f(-5, -7));
    // The top entry starts at 10 - 5 + 20 = 25 across and 10 - 7 + 30 = 33 down, so the local
    // point (1, 2) is (26, 35) on screen.
    EXPECT_EQ(GUIClipUnclip_Vector2(f.clip, Vector2f(1, 2)), Vector2f(1 + 25, 2 + 33));
    EXPECT_EQ(GUIClipClip_Vector2(f.clip, Vector2f(26, 35)), Vector2f(1, 2));
    // Clip_Rect uses the global scroll, Unclip_Rect the entry's own: not inverse here.
    const Rectf unclipped = GUIClipUnclip_Rect(f.clip, Rectf(1, 2, 3, 4));
    EXPECT_TRUE(SameRect(unclipped, Rectf(26, 35, 3, 4)));
    // Taking off the origin (25, 33) gives (1, 2), and taking off the global scroll (-5, -7) as
    // well gives (6, 9).
    EXPECT_TRUE(SameRect(GUIClipClip_Rect(f.clip, unclipped), Rectf(6, 9, 3, 4)));
    EXPECT_TRUE(SameRect(f.clip.visibleRect, Rectf(0, 0, 50, 50)));

    // No GUIClipBeginOnGUI has run on this state, so it has no entry to convert by; the results
    // are zero, not the input handed back.
    GUIClipState empty;
    EXPECT_EQ(GUIClipUnclip_Vector2(empty, Vector2f(3, 3)), Vector2f(0, 0));
    EXPECT_TRUE(SameRect(GUIClipClip_Rect(empty, Rectf(1, 1, 1, 1)), Rectf(0, 0, 0, 0)));
}

TEST(GUIClipStateTest, ASingularMatrixIsRefusedAndTheOldOneStays)
{
    ClipFixture f(Vector2f(20, 40));
    Matrix4x4f scale = Matrix4x4f::identity();
    // Elements 0 and 5 are the x and y places of the diagonal. Scaling by 2 gives an inverse of
    // 0.5, which takes the mouse from (20, 40) to (10, 20).
    scale[0] = 2.0f;
    scale[5] = 2.0f;
    GUIClipSetMatrix(f.clip, f.event, scale);
    EXPECT_EQ(f.event.mousePosition, Vector2f(10, 20)) << "the mouse seen through the inverse";
    Matrix4x4f flat = Matrix4x4f::identity();
    // A zero at the z place alone makes the matrix singular, though x and y could still be
    // inverted.
    flat[10] = 0.0f;
    ConsoleOutput console;
    GUIClipSetMatrix(f.clip, f.event, flat);
    EXPECT_TRUE(console.Contains("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on Z-axis?"));
    EXPECT_EQ(f.clip.matrix[0], 2.0f);
    // The inverse is checked too, since a refusal must leave the pair matching: 2 and 0.5 from the
    // earlier call.
    EXPECT_EQ(f.clip.inverseMatrix[0], 0.5f);
}

TEST(GUIClipStateTest, UnbalancedStacksAndBadPopsAreReported)
{
    {
        ClipFixture f(Vector2f(5, 5), Vector2f(1, 1));
        f.Push(Rectf(0, 0, 10, 10));
        f.Push(Rectf(1, 1, 5, 5));
        ConsoleOutput console;
        GUIClipEndOnGUI(f.clip, f.event);
        // Two entries are left over, yet the message comes once for the whole stack, not once for
        // an entry.
        EXPECT_EQ(console.Count("You are pushing more GUIClips than you are popping"), 1);
        EXPECT_EQ(f.event.mousePosition, Vector2f(5, 5)) << "the absolute position comes back";
        EXPECT_EQ(f.event.delta, Vector2f(1, 1));
    }
    {
        ClipFixture f(Vector2f(5, 5));
        ConsoleOutput console;
        GUIClipPop(f.clip, f.event);
        // The base entry is not popped: the call reports and leaves the stack at one.
        EXPECT_EQ(f.clip.stack.size(), 1u);
        // The reset takes the base entry away, so the push below finds no parent and the end finds
        // fewer entries than it needs.
        GUIClipReset(f.clip);
        f.Push(Rectf(0, 0, 1, 1));
        GUIClipEndOnGUI(f.clip, f.event);
        EXPECT_TRUE(console.Contains("Invalid GUIClip stack popping"));
        EXPECT_TRUE(console.Contains("GUIClip pushing empty stack not allowed."));
        EXPECT_TRUE(console.Contains("You are popping more GUIClips than you are pushing"));
    }
    {
        // Used and ignored events end quietly.
        ClipFixture f(Vector2f(5, 5));
        f.Push(Rectf(0, 0, 10, 10));
        // The type changes after the push, so the stack is still unbalanced when the event ends;
        // the used type alone keeps the end silent.
        f.event.type = GUIEventRecord::kUsed;
        ConsoleOutput console;
        GUIClipEndOnGUI(f.clip, f.event);
        EXPECT_FALSE(console.Contains("GUI Error"));
    }
}

TEST(GUIClipStateTest, AScrollWheelEventKeepsItsDelta)
{
    ClipFixture wheel(Vector2f(50, 50), Vector2f(0, 3), GUIEventRecord::kScrollWheel);
    wheel.Push(Rectf(10, 10, 100, 100));
    EXPECT_EQ(wheel.event.delta, Vector2f(0, 3));
    ClipFixture drag(Vector2f(50, 50), Vector2f(4, 3), GUIEventRecord::kMouseDrag);
    Matrix4x4f scale = Matrix4x4f::identity();
    scale[0] = 2.0f;
    scale[5] = 2.0f;
    GUIClipSetMatrix(drag.clip, drag.event, scale);
    // The drag delta goes through the inverse scale of 0.5, from (4, 3) to (2, 1.5).
    EXPECT_EQ(drag.event.delta, Vector2f(2, 1.5f)) << "other events see their delta in local coordinates";
}
