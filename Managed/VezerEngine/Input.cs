using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The scripts' read-out of keys, mouse buttons, axes, touches and the device's sensors. Keys,
    // buttons and axes are the input manager's and change once per frame; touches and sensors are
    // the last input frame of the device. Key codes outside KeyCode raise a VezerException ("Invalid
    // KeyCode enum."), as do key names that are no key ("Input Key named: %s is unknown"); unknown
    // axis and button names read 0 and false.
    public sealed class Input
    {
        private static Gyroscope m_MainGyro;
        private static LocationService m_Location;
        private static Compass m_Compass;

        // The input manager's key flag table, read without a call: one byte per key code, written by
        // the engine with every change of the key states (bits as in InputManager). The fields are
        // set when the class is first used and do not change, so the JIT takes them as constants.
        private static class KeyFlags
        {
            internal static readonly IntPtr Slot = GetKeyFlagsSlot();
            internal static readonly int Offset = GetKeyFlagsOffset();
            // Codes 1 to Count - 1 are in the table.
            internal static readonly uint Last = (uint)(GetKeyFlagsCount() - 1);

            internal const int HeldOrPressed = 1;
            internal const int Down = 2;
            internal const int Up = 4;

            // The flags of a code in the table; none without an input manager.
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            internal static unsafe int Of(int code)
            {
                byte* manager = *(byte**)Slot;
                return manager != null ? manager[Offset + code] : 0;
            }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            internal static bool InTable(int code) { return (uint)(code - 1) < Last; }
        }

        // The key is held, or pressed this frame. Code 0 and codes outside the table go to the
        // engine, which answers false or raises.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool GetKey(KeyCode key)
        {
            int code = (int)key;
            if (KeyFlags.InTable(code))
                return (KeyFlags.Of(code) & KeyFlags.HeldOrPressed) != 0;
            return GetKeyInt(code);
        }

        public static bool GetKey(string name)
        {
            return GetKeyString(name);
        }

        // The key is pressed this frame.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool GetKeyDown(KeyCode key)
        {
            int code = (int)key;
            if (KeyFlags.InTable(code))
                return (KeyFlags.Of(code) & KeyFlags.Down) != 0;
            return GetKeyDownInt(code);
        }

        public static bool GetKeyDown(string name)
        {
            return GetKeyDownString(name);
        }

        // The key is released this frame.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool GetKeyUp(KeyCode key)
        {
            int code = (int)key;
            if (KeyFlags.InTable(code))
                return (KeyFlags.Of(code) & KeyFlags.Up) != 0;
            return GetKeyUpInt(code);
        }

        public static bool GetKeyUp(string name)
        {
            return GetKeyUpString(name);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr GetKeyFlagsSlot();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetKeyFlagsOffset();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetKeyFlagsCount();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyInt(int key);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyString(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyDownInt(int key);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyDownString(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyUpInt(int key);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyUpString(string name);

        // Over the axes of that name, the value of largest magnitude (the first wins a tie); 0 when none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GetAxis(string axisName);

        // The same over the unsmoothed values.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GetAxisRaw(string axisName);

        // Any axis of that name has one of its keys held or pressed this frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetButton(string buttonName);

        // Any key-or-button axis of that name has one of its keys pressed this frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetButtonDown(string buttonName);

        // The same with keys released this frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetButtonUp(string buttonName);

        // Mouse button n is KeyCode.Mouse0 + n; buttons past the key codes read false.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetMouseButton(int button);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetMouseButtonDown(int button);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetMouseButtonUp(int button);

        // Any key held or pressed this frame.
        public static extern bool anyKey
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Any key pressed this frame.
        public static extern bool anyKeyDown
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The text typed this frame.
        public static extern string inputString
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Pixels, origin bottom-left; z is 0. On the device, the mean of the touches.
        public static extern Vector3 mousePosition
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Always true.
        public static extern bool mousePresent
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool simulateMouseWithTouches
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Does nothing on this platform.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInputAxes();

        // No joysticks on this platform: an empty array.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] GetJoystickNames();

        // Whether key presses go to a focused text field rather than the scripts.
        public static extern bool eatKeyPressOnTextFieldFocus
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern IMECompositionMode imeCompositionMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern string compositionString
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool imeIsSelected
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static Vector2 compositionCursorPos
        {
            get
            {
                Vector2 value;
                INTERNAL_get_compositionCursorPos(out value);
                return value;
            }
            set { INTERNAL_set_compositionCursorPos(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_compositionCursorPos(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_compositionCursorPos(ref Vector2 value);

        // Touches of the last input frame.
        public static extern int touchCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The index-th touch of the last input frame, in slot order.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Touch GetTouch(int index);

        // touchCount and, when there is a touch, GetTouch(0), in one call; first is zeroed without one.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetTouchCountAndFirst(out Touch first);

        // A new array of the last input frame's touches.
        public static Touch[] touches
        {
            get
            {
                int count = touchCount;
                Touch[] result = new Touch[count];
                for (int i = 0; i < count; ++i)
                    result[i] = GetTouch(i);
                return result;
            }
        }

        // The main view takes several fingers; false without a view.
        public static extern bool multiTouchEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The latest accelerometer sample, in g.
        public static extern Vector3 acceleration
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Samples queued for this input frame.
        public static extern int accelerationEventCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AccelerationEvent GetAccelerationEvent(int index);

        // A new array of this input frame's samples.
        public static AccelerationEvent[] accelerationEvents
        {
            get
            {
                int count = accelerationEventCount;
                AccelerationEvent[] result = new AccelerationEvent[count];
                for (int i = 0; i < count; ++i)
                    result[i] = GetAccelerationEvent(i);
                return result;
            }
        }

        // The first read starts the orientation reports.
        public static extern DeviceOrientation deviceOrientation
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Sensor vectors are turned into the screen's orientation while set (true at start).
        public static extern bool compensateSensors
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern bool isGyroAvailable
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The device's one gyroscope, made on first use and kept for the domain's life.
        public static Gyroscope gyro
        {
            get
            {
                if (m_MainGyro == null)
                    m_MainGyro = new Gyroscope(mainGyroIndex_Internal());
                return m_MainGyro;
            }
        }

        public static LocationService location
        {
            get
            {
                if (m_Location == null)
                    m_Location = new LocationService();
                return m_Location;
            }
        }

        public static Compass compass
        {
            get
            {
                if (m_Compass == null)
                    m_Compass = new Compass();
                return m_Compass;
            }
        }

        // Always 0.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int mainGyroIndex_Internal();
    }
}
