using System;
using VezerEngine;

namespace VezerTests
{
    // Event against worked cases: the key-string parser, equality and hashing, the text forms, the
    // modifier bits, the type filter of the GUI state, and the record's checks.
    public static class GUIEventTable
    {
        public static string Mismatches()
        {
            var log = new MathCheck();
            KeyStrings(log);
            Equality(log);
            Fields(log);
            TypeFilter(log);
            Records(log);
            return log.Result();
        }

        private static void Key(MathCheck log, string key, EventModifiers modifiers, int keyCode, char character)
        {
            Event evt = Event.KeyboardEvent(key);
            string what = "KeyboardEvent(\"" + key + "\")";
            log.Same(what + ".rawType", (int)evt.rawType, (int)EventType.KeyDown);
            log.Same(what + ".modifiers", (int)evt.modifiers, (int)modifiers);
            log.Same(what + ".keyCode", (int)evt.keyCode, keyCode);
            log.Same(what + ".character", (int)evt.character, (int)character);
        }

        private static void KeyStrings(MathCheck log)
        {
            Key(log, "^a", EventModifiers.Control, 97, '\0');
            Key(log, "a", EventModifiers.None, 97, 'a');
            Key(log, "A", EventModifiers.None, 97, 'a');
            Key(log, "#", EventModifiers.Shift, 0, '\0');
            Key(log, "$x", EventModifiers.None, 0, '\0');
            Key(log, "x$", EventModifiers.None, 0, '\0');
            Key(log, "", EventModifiers.None, 0, '\0');
            Key(log, null, EventModifiers.None, 0, '\0');
            Key(log, "[0]", EventModifiers.None, 256, '0');
            Key(log, "[9]", EventModifiers.None, 265, '9');
            Key(log, "[.]", EventModifiers.None, 266, '.');
            Key(log, "[enter]", EventModifiers.None, 271, '\n');
            Key(log, "[equals]", EventModifiers.None, 272, '=');
            Key(log, "up", EventModifiers.FunctionKey, 273, '\0');
            Key(log, "#left", EventModifiers.Shift | EventModifiers.FunctionKey, 276, '\0');
            Key(log, "pgup", EventModifiers.FunctionKey, 280, '\0');
            Key(log, "page down", EventModifiers.FunctionKey, 281, '\0');
            Key(log, "backspace", EventModifiers.FunctionKey, 8, '\0');
            Key(log, "delete", EventModifiers.FunctionKey, 127, '\0');
            Key(log, "&tab", EventModifiers.Alt, 9, '\0');
            Key(log, "f1", EventModifiers.FunctionKey, 282, '\0');
            Key(log, "F15", EventModifiers.FunctionKey, 296, '\0');
            Key(log, "escape", EventModifiers.None, 27, '\0');
            Key(log, "return", EventModifiers.None, 13, '\n');
            Key(log, "%space", EventModifiers.Command, 32, ' ');
            Key(log, "^#&%z", EventModifiers.Control | EventModifiers.Shift | EventModifiers.Alt | EventModifiers.Command, 122, '\0');
            Key(log, "keypad5", EventModifiers.None, 261, '\0');
            Key(log, "HOME", EventModifiers.FunctionKey, 278, '\0');
        }

        private static void Equality(MathCheck log)
        {
            Event a = Event.KeyboardEvent("a");
            Event b = Event.KeyboardEvent("a");
            b.character = 'A';
            log.True("key events differing only in the character are equal", a.Equals(b));
            log.Same("and hash alike", a.GetHashCode(), b.GetHashCode());
            log.Same("a key event's hash", a.GetHashCode(), 97 * 37);
            log.True("another modifier is another key", !a.Equals(Event.KeyboardEvent("#a")));
            log.True("another key", !a.Equals(Event.KeyboardEvent("b")));
            log.True("not equal to null", !a.Equals(null));
            log.True("not equal to a string", !a.Equals("a"));

            Event layout1 = GUIPass.Make(EventType.Layout, 0f, 0f);
            Event layout2 = GUIPass.Make(EventType.Layout, 0f, 0f);
            log.True("two layout events are not equal", !layout1.Equals(layout2));
            log.True("an event equals itself", layout1.Equals(layout1));
            log.Same("a layout event's hash", layout1.GetHashCode(), 37);

            // Mouse events are mouse events to the GUI only with the mouse inside the clip.
            GUIPass.Run(EventType.Repaint, 5f, 5f, () => {
                Event down1 = GUIPass.Make(EventType.MouseDown, 3f, 4f);
                Event down2 = GUIPass.Make(EventType.MouseDown, 3f, 4.000001f);
                log.True("mouse events at the same point are equal", down1.Equals(down2));
                log.True("mouse events apart are not", !down1.Equals(GUIPass.Make(EventType.MouseDown, 3f, 5f)));
                log.Same("a mouse event's hash", down1.GetHashCode(), new Vector2(3f, 4f).GetHashCode() * 37);
            });
        }

        private static void Fields(MathCheck log)
        {
            Event evt = new Event();
            log.Same("a new event's type", (int)evt.rawType, (int)EventType.Ignore);
            log.Same("a new event's command name", evt.commandName, "");
            evt.commandName = "Copy";
            log.Same("the command name", evt.commandName, "Copy");
            evt.commandName = null;
            log.Same("a null command name reads as empty", evt.commandName, "");
            evt.numeric = true;
            log.Same("numeric sets bit 16 alone", (int)evt.modifiers, 16);
            evt.shift = true;
            evt.numeric = false;
            log.Same("clearing numeric keeps shift", (int)evt.modifiers, 1);
            log.True("shift reads back", evt.shift && !evt.control && !evt.alt && !evt.command && !evt.capsLock);
            evt.mousePosition = new Vector2(1.5f, -2f);
            evt.delta = new Vector2(0.25f, 8f);
            evt.button = 2;
            evt.pressure = 0.5f;
            evt.clickCount = 3;
            evt.keyCode = KeyCode.F15;
            Event copy = new Event(evt);
            log.True("the copy has every field", copy.mousePosition == new Vector2(1.5f, -2f) && copy.delta == new Vector2(0.25f, 8f) &&
                     copy.button == 2 && copy.pressure == 0.5f && copy.clickCount == 3 && copy.keyCode == KeyCode.F15 && copy.modifiers == EventModifiers.Shift);
            copy.commandName = "Paste";
            log.Same("the copy's command name is its own", evt.commandName, "");
            log.Raises<ArgumentException>("copying null", () => new Event(null));
            log.True("the mouse ray points up", evt.mouseRay.origin == new Vector3(0f, 1f, 0f) && evt.mouseRay.direction == new Vector3(0f, 1f, 0f));

            Event brace = Event.KeyboardEvent("{");
            log.True("a brace prints literally", brace.ToString().Contains("{"));
            log.True("the text names the key", brace.ToString().Contains("KeyDown"));
            Event command = GUIPass.Make(EventType.ExecuteCommand, 0f, 0f);
            command.commandName = "SelectAll";
            log.True("a command's text holds its name", command.ToString().Contains("SelectAll"));
            log.Same("another type prints its name", GUIPass.Make(EventType.Repaint, 0f, 0f).ToString(), "Repaint");
        }

        // Type as the GUI state lets a control see it. The bottom clip covers (-10000, -10000) to
        // (30000, 30000): a mouse beyond it clears the clip's flag.
        private static void TypeFilter(MathCheck log)
        {
            GUIPass.Run(EventType.MouseDown, 5f, 5f, () => {
                Event evt = Event.current;
                GUI.enabled = false;
                log.Same("disabled: a press reads ignore", (int)evt.type, (int)EventType.Ignore);
                log.Same("disabled: the raw type stays", (int)evt.rawType, (int)EventType.MouseDown);
                evt.type = EventType.Repaint;
                log.Same("disabled: a repaint passes", (int)evt.type, (int)EventType.Repaint);
                evt.type = EventType.Layout;
                log.Same("disabled: a layout passes", (int)evt.type, (int)EventType.Layout);
                evt.type = EventType.KeyDown;
                log.Same("disabled: a key reads ignore", (int)evt.type, (int)EventType.Ignore);
                evt.Use();
                log.Same("disabled: used passes", (int)evt.type, (int)EventType.Used);
                GUI.enabled = true;
                evt.type = EventType.MouseDown;
                log.True("inside the clip the flag is set", GUIClip.enabled);
                log.Same("enabled, inside: a press passes", (int)evt.type, (int)EventType.MouseDown);
            });
            GUIPass.Run(EventType.MouseDown, 50000f, 5f, () => {
                Event evt = Event.current;
                log.True("outside the clip the flag is clear", !GUIClip.enabled);
                log.Same("outside: a press reads ignore", (int)evt.type, (int)EventType.Ignore);
                evt.type = EventType.MouseUp;
                log.Same("outside: a release reads ignore", (int)evt.type, (int)EventType.Ignore);
                evt.type = EventType.DragPerform;
                log.Same("outside: a drop reads ignore", (int)evt.type, (int)EventType.Ignore);
                evt.type = EventType.KeyDown;
                log.Same("outside: a key passes", (int)evt.type, (int)EventType.KeyDown);
                evt.type = EventType.MouseDrag;
                log.Same("outside: a drag passes", (int)evt.type, (int)EventType.MouseDrag);
                GUIUtility.hotControl = 5;
                GUIUtility.keyboardControl = 7;
                log.Same("hot 5: its drag passes", (int)evt.GetTypeForControl(5), (int)EventType.MouseDrag);
                log.Same("hot 5: another's drag reads ignore", (int)evt.GetTypeForControl(6), (int)EventType.Ignore);
                evt.type = EventType.KeyDown;
                log.Same("hot 5: a key reaches the keyboard control", (int)evt.GetTypeForControl(7), (int)EventType.KeyDown);
                log.Same("hot 5: a key reaches the hot control", (int)evt.GetTypeForControl(5), (int)EventType.KeyDown);
                log.Same("hot 5: a key reads ignore elsewhere", (int)evt.GetTypeForControl(6), (int)EventType.Ignore);
                evt.type = EventType.Repaint;
                log.Same("hot 5: a repaint reaches all", (int)evt.GetTypeForControl(6), (int)EventType.Repaint);
                GUI.enabled = false;
                evt.type = EventType.MouseDrag;
                log.Same("hot 5, disabled: its drag reads ignore", (int)evt.GetTypeForControl(5), (int)EventType.Ignore);
                GUI.enabled = true;
                GUIUtility.hotControl = 0;
                GUIUtility.keyboardControl = 0;
            });
            GUIPass.Run(EventType.MouseDrag, 5f, 5f, () => {
                GUIUtility.hotControl = 5;
                log.Same("hot 5, inside: another's drag passes", (int)Event.current.GetTypeForControl(6), (int)EventType.MouseDrag);
                GUIUtility.hotControl = 0;
            });
        }

        // A wrapper without a record raises NullReferenceException from every member.
        private static void Records(MathCheck log)
        {
            Event evt = new Event();
            IntPtr saved = evt.m_Ptr;
            evt.m_Ptr = IntPtr.Zero;
            log.Raises<NullReferenceException>("Event.button without a record", () => { int b = evt.button; });
            log.Raises<NullReferenceException>("Event.type without a record", () => { EventType t = evt.type; });
            log.Raises<NullReferenceException>("Event.Use without a record", () => evt.Use());
            log.Raises<NullReferenceException>("copying an event without a record", () => new Event(evt));
            evt.m_Ptr = saved;
        }
    }
}
