using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The device's heading reading.
    public sealed class Compass
    {
        // Degrees from magnetic north.
        public extern float magneticHeading
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Degrees from geographic north.
        public extern float trueHeading
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Microtesla; turned into the screen's orientation while Input.compensateSensors is set.
        public extern Vector3 rawVector
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Seconds since 1970-01-01 of the last reading.
        public extern double timestamp
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Whether heading updates run; setting true starts them when the device has the sensor.
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
