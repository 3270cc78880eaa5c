using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The device's generation, identifiers and the backup exclusion of files.
    public sealed class iPhone
    {
        // The device generation number (0 for an unknown family; 10001, 10002 and 10003 for later
        // phones, tablets and players).
        public static extern int generation
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Marks a file inside the application's folders as not to be backed up; a path that
        // resolves elsewhere is refused with a log line.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetNoBackupFlag(string path);

        // Removes that mark, with the same refusal.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetNoBackupFlag(string path);

        public static extern string vendorIdentifier
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string advertisingIdentifier
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool advertisingTrackingEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
