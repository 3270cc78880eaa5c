using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // One immediate-mode GUI event as scripts see it. The fields live in a native event record;
    // m_Ptr (the first field, read by the engine at its runtime offset) points to it. An event
    // made by a constructor owns its record; the master event is the one the dispatcher copies
    // every input event into.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        [NonSerialized]
        internal IntPtr m_Ptr;
        // Set for an event wrapping a record it does not own.
        private bool m_Borrowed;

        private static Event s_Current;
        private static Event s_MasterEvent;
        private static Dictionary<string, int> s_KeyNames;

        public Event()
        {
            Init();
        }

        public Event(Event other)
        {
            if (other == null)
                throw new ArgumentException("Event to copy from is null.");
            InitCopy(other);
        }

        internal Event(IntPtr ptr)
        {
            m_Borrowed = true;
            InitPtr(ptr);
        }

        ~Event()
        {
            if (!m_Borrowed)
                Cleanup();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitCopy(Event other);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitPtr(IntPtr ptr);

        public extern EventType rawType
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The stored type as the GUI state lets controls see it.
        public extern EventType type
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The type as the property gives it, for the automatic layout's calls of every control:
        // repaint, layout and used pass the GUI state unchanged, so those are read from the record
        // (its first field, a 32-bit int, as the engine asserts) without a call; any other type,
        // and an event without a record, take the property's call.
        internal EventType layoutType
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                unsafe
                {
                    int* record = (int*)m_Ptr;
                    if (record != null)
                    {
                        int stored = *record;
                        if (stored == (int)EventType.Repaint || stored == (int)EventType.Layout || stored == (int)EventType.Used)
                            return (EventType)stored;
                    }
                }
                return type;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern EventType GetTypeForControl(int controlID);

        public Vector2 mousePosition
        {
            get
            {
                Vector2 value;
                Internal_GetMousePosition(out value);
                return value;
            }
            set { Internal_SetMousePosition(value); }
        }

        public Vector2 delta
        {
            get
            {
                Vector2 value;
                Internal_GetMouseDelta(out value);
                return value;
            }
            set { Internal_SetMouseDelta(value); }
        }

        private void Internal_SetMousePosition(Vector2 value) { INTERNAL_CALL_Internal_SetMousePosition(this, ref value); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_SetMousePosition(Event self, ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetMousePosition(out Vector2 value);

        private void Internal_SetMouseDelta(Vector2 value) { INTERNAL_CALL_Internal_SetMouseDelta(this, ref value); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_SetMouseDelta(Event self, ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetMouseDelta(out Vector2 value);

        // Every event points the same way; the GUI has no world to aim into.
        public Ray mouseRay
        {
            get { return new Ray(new Vector3(0f, 1f, 0f), new Vector3(0f, 1f, 0f)); }
            set {}
        }

        public extern int button
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern EventModifiers modifiers
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float pressure
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int clickCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern char character
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern string commandName
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern KeyCode keyCode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        private bool HasModifier(EventModifiers bit) { return (modifiers & bit) != 0; }

        private void SetModifier(EventModifiers bit, bool value)
        {
            if (value)
                modifiers |= bit;
            else
                modifiers &= ~bit;
        }

        public bool shift { get { return HasModifier(EventModifiers.Shift); } set { SetModifier(EventModifiers.Shift, value); } }
        public bool control { get { return HasModifier(EventModifiers.Control); } set { SetModifier(EventModifiers.Control, value); } }
        public bool alt { get { return HasModifier(EventModifiers.Alt); } set { SetModifier(EventModifiers.Alt, value); } }
        public bool command { get { return HasModifier(EventModifiers.Command); } set { SetModifier(EventModifiers.Command, value); } }
        public bool capsLock { get { return HasModifier(EventModifiers.CapsLock); } set { SetModifier(EventModifiers.CapsLock, value); } }
        public bool numeric { get { return HasModifier(EventModifiers.Numeric); } set { SetModifier(EventModifiers.Numeric, value); } }
        public bool functionKey { get { return HasModifier(EventModifiers.FunctionKey); } }

        public bool isKey
        {
            get
            {
                EventType t = type;
                return t == EventType.KeyDown || t == EventType.KeyUp;
            }
        }

        public bool isMouse
        {
            get
            {
                EventType t = type;
                return t == EventType.MouseDown || t == EventType.MouseUp || t == EventType.MouseMove || t == EventType.MouseDrag;
            }
        }

        // The event being dispatched (null before the first one). Setting null returns to the
        // master event.
        public static Event current
        {
            get { return s_Current; }
            set
            {
                s_Current = value != null ? value : s_MasterEvent;
                Internal_SetNativeEvent(s_Current != null ? s_Current.m_Ptr : IntPtr.Zero);
            }
        }

        // Called by the dispatcher before it copies each new input event into the master event.
        private static void Internal_MakeMasterEventCurrent()
        {
            if (s_MasterEvent == null)
                s_MasterEvent = new Event();
            s_Current = s_MasterEvent;
            Internal_SetNativeEvent(s_MasterEvent.m_Ptr);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetNativeEvent(IntPtr ptr);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Use();

        // A key-down event from a short description: modifier prefixes ("#" shift, "^" control,
        // "&" alt, "%" command), then a key name, a single character or a KeyCode member name.
        public static Event KeyboardEvent(string key)
        {
            Event evt = new Event();
            evt.type = EventType.KeyDown;
            if (string.IsNullOrEmpty(key))
                return evt;

            int at = 0;
            bool prefix = true;
            while (prefix && at < key.Length)
            {
                switch (key[at])
                {
                    case '#': evt.modifiers |= EventModifiers.Shift; at++; break;
                    case '^': evt.modifiers |= EventModifiers.Control; at++; break;
                    case '&': evt.modifiers |= EventModifiers.Alt; at++; break;
                    case '%': evt.modifiers |= EventModifiers.Command; at++; break;
                    default: prefix = false; break;
                }
            }
            string name = key.Substring(at, key.Length - at).ToLower(CultureInfo.InvariantCulture);

            int entry;
            if (KeyNames().TryGetValue(name, out entry))
            {
                ApplyKeyEntry(evt, entry);
                return evt;
            }
            if (name.Length == 1)
            {
                evt.character = name[0];
                evt.keyCode = (KeyCode)name[0];
                if (evt.modifiers != EventModifiers.None)
                    evt.character = '\0';
                return evt;
            }
            try
            {
                evt.keyCode = (KeyCode)Enum.Parse(typeof(KeyCode), name, true);
            }
            catch (ArgumentException)
            {
                Debug.LogError("Unable to find key name that matches '" + name + "'");
            }
            return evt;
        }

        private static Dictionary<string, int> KeyNames()
        {
            if (s_KeyNames != null)
                return s_KeyNames;
            string[] names = {
                "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]",
                "[.]", "[/]", "[-]", "[+]", "[=]", "[equals]", "[enter]",
                "up", "down", "left", "right", "insert", "home", "end",
                "pgdown", "page up", "pgup", "page down",
                "backspace", "delete", "tab",
                "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13", "f14", "f15",
                "escape", "return", "space",
            };
            Dictionary<string, int> table = new Dictionary<string, int>(names.Length);
            for (int i = 0; i < names.Length; i++)
                table.Add(names[i], i);
            s_KeyNames = table;
            return table;
        }

        private static void ApplyKeyEntry(Event evt, int entry)
        {
            if (entry <= 9)
            {
                evt.character = (char)('0' + entry);
                evt.keyCode = (KeyCode)(256 + entry);
                return;
            }
            if (entry >= 31 && entry <= 45)
            {
                evt.keyCode = (KeyCode)(282 + entry - 31);
                evt.modifiers |= EventModifiers.FunctionKey;
                return;
            }
            switch (entry)
            {
                case 10: evt.character = '.'; evt.keyCode = KeyCode.KeypadPeriod; break;
                case 11: evt.character = '/'; evt.keyCode = KeyCode.KeypadDivide; break;
                case 12: evt.character = '-'; evt.keyCode = KeyCode.KeypadMinus; break;
                case 13: evt.character = '+'; evt.keyCode = KeyCode.KeypadPlus; break;
                case 14:
                case 15: evt.character = '='; evt.keyCode = KeyCode.KeypadEquals; break;
                case 16: evt.character = '\n'; evt.keyCode = KeyCode.KeypadEnter; break;
                case 17: evt.keyCode = KeyCode.UpArrow; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 18: evt.keyCode = KeyCode.DownArrow; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 19: evt.keyCode = KeyCode.LeftArrow; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 20: evt.keyCode = KeyCode.RightArrow; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 21: evt.keyCode = KeyCode.Insert; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 22: evt.keyCode = KeyCode.Home; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 23: evt.keyCode = KeyCode.End; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 24:
                case 27: evt.keyCode = KeyCode.PageDown; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 25:
                case 26: evt.keyCode = KeyCode.PageUp; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 28: evt.keyCode = KeyCode.Backspace; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 29: evt.keyCode = KeyCode.Delete; evt.modifiers |= EventModifiers.FunctionKey; break;
                case 30: evt.keyCode = KeyCode.Tab; break;
                case 46: evt.keyCode = KeyCode.Escape; break;
                case 47: evt.character = '\n'; evt.keyCode = KeyCode.Return; evt.modifiers &= ~EventModifiers.FunctionKey; break;
                case 48: evt.character = ' '; evt.keyCode = KeyCode.Space; evt.modifiers &= ~EventModifiers.FunctionKey; break;
            }
        }

        public override int GetHashCode()
        {
            int h = 1;
            if (isKey)
                h = (int)keyCode;
            if (isMouse)
                h = mousePosition.GetHashCode();
            return (h * 37) | (int)modifiers;
        }

        public override bool Equals(object obj)
        {
            if (obj == null)
                return false;
            if (ReferenceEquals(this, obj))
                return true;
            if (obj.GetType() != GetType())
                return false;
            Event other = (Event)obj;
            if (type != other.type || modifiers != other.modifiers)
                return false;
            if (isKey)
                return keyCode == other.keyCode;
            if (isMouse)
                return mousePosition == other.mousePosition;
            return false;
        }

        public override string ToString()
        {
            if (isKey)
            {
                if (character == '\0')
                    return "Event:" + type + "   Modifiers:" + modifiers + "   KeyCode:" + keyCode;
                return "Event:" + type + "   Character:" + character + " (" + (int)character + ")   Modifiers:" + modifiers + "   KeyCode:" + keyCode;
            }
            if (isMouse)
                return "Event: " + type + "   Position: " + mousePosition + " Modifiers: " + modifiers;
            EventType t = type;
            if (t == EventType.ValidateCommand || t == EventType.ExecuteCommand)
                return "Event: " + t + "  \"" + commandName + "\"";
            return t.ToString();
        }
    }
}
