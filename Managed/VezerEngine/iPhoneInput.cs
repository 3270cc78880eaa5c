using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The older names of Input's touches, accelerometer, orientation and last location fix. Each
    // member reads what its Input (or LocationService) twin reads, with the same exceptions
    // ("Index out of bounds.", "Internal error.") and the same console warning.
    public sealed class iPhoneInput
    {
        // Touches of the last input frame.
        public static extern int touchCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The index-th touch of the last input frame, in slot order.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern iPhoneTouch GetTouch(int index);

        // A new array of the last input frame's touches.
        public static iPhoneTouch[] touches
        {
            get
            {
                int count = touchCount;
                iPhoneTouch[] result = new iPhoneTouch[count];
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

        // Samples queued for this input frame.
        public static extern int accelerationEventCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern iPhoneAccelerationEvent GetAccelerationEvent(int index);

        // A new array of this input frame's samples.
        public static iPhoneAccelerationEvent[] accelerationEvents
        {
            get
            {
                int count = accelerationEventCount;
                iPhoneAccelerationEvent[] result = new iPhoneAccelerationEvent[count];
                for (int i = 0; i < count; ++i)
                    result[i] = GetAccelerationEvent(i);
                return result;
            }
        }

        // The latest accelerometer sample, in g.
        public static extern Vector3 acceleration
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // As Input.deviceOrientation: the first read starts the orientation reports.
        public static extern DeviceOrientation orientation
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // As Input.location.lastData: read while the service is not running, the console first warns.
        public static extern LocationInfo lastLocation
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
