using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The device's location service.
    public sealed class LocationService
    {
        // The system's location-services switch.
        public extern bool isEnabledByUser
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern LocationServiceStatus status
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The last fix; read while not running, the console first warns.
        public extern LocationInfo lastData
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Metres: the accuracy wanted and the movement between updates. Nothing while running;
        // the status is Initializing until the first fix.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);

        public void Start(float desiredAccuracyInMeters)
        {
            Start(desiredAccuracyInMeters, 10f);
        }

        public void Start()
        {
            Start(10f, 10f);
        }

        // Only a running service stops.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Stop();
    }
}
