using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The older movie and vibration calls; they end in the same player call as
    // Handheld.PlayFullScreenMovie. Modes given as plain numbers have the enumerations' meaning.
    public sealed class iPhoneUtils
    {
        public static void PlayMovie(string path, Color bgColor, FullScreenMovieControlMode controlMode, FullScreenMovieScalingMode scalingMode)
        {
            PlayMovie(path, bgColor, (int)controlMode, (int)scalingMode);
        }

        public static void PlayMovie(string path, Color bgColor, FullScreenMovieControlMode controlMode)
        {
            PlayMovie(path, bgColor, (int)controlMode, (int)FullScreenMovieScalingMode.AspectFit);
        }

        public static void PlayMovie(string path, Color bgColor)
        {
            PlayMovie(path, bgColor, (int)FullScreenMovieControlMode.Full, (int)FullScreenMovieScalingMode.AspectFit);
        }

        public static void PlayMovie(string path, Color bgColor, int controlMode, int scalingMode)
        {
            INTERNAL_CALL_PlayMovie(path, ref bgColor, controlMode, scalingMode);
        }

        public static void PlayMovie(string path, Color bgColor, int controlMode)
        {
            PlayMovie(path, bgColor, controlMode, (int)FullScreenMovieScalingMode.AspectFit);
        }

        public static void PlayMovieURL(string url, Color bgColor, FullScreenMovieControlMode controlMode, FullScreenMovieScalingMode scalingMode)
        {
            PlayMovieURL(url, bgColor, (int)controlMode, (int)scalingMode);
        }

        public static void PlayMovieURL(string url, Color bgColor, FullScreenMovieControlMode controlMode)
        {
            PlayMovieURL(url, bgColor, (int)controlMode, (int)FullScreenMovieScalingMode.AspectFit);
        }

        public static void PlayMovieURL(string url, Color bgColor)
        {
            PlayMovieURL(url, bgColor, (int)FullScreenMovieControlMode.Full, (int)FullScreenMovieScalingMode.AspectFit);
        }

        public static void PlayMovieURL(string url, Color bgColor, int controlMode, int scalingMode)
        {
            INTERNAL_CALL_PlayMovieURL(url, ref bgColor, controlMode, scalingMode);
        }

        public static void PlayMovieURL(string url, Color bgColor, int controlMode)
        {
            PlayMovieURL(url, bgColor, controlMode, (int)FullScreenMovieScalingMode.AspectFit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_PlayMovie(string path, ref Color bgColor, int controlMode, int scalingMode);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_PlayMovieURL(string url, ref Color bgColor, int controlMode, int scalingMode);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Vibrate();
    }
}
