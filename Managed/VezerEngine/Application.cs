using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The running application.
    public sealed partial class Application
    {
        // Receives every entry of the engine's log: its text, its managed stack trace (empty for
        // plain messages) and its kind.
        public delegate void LogCallback(string condition, string stackTrace, LogType type);

        private static volatile LogCallback s_LogCallback;

        // Asks the player to quit after the current frame: the scripts hear OnApplicationQuit and the
        // application ends through its normal termination.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Quit();

        // Opens the URL in the application that handles it (the browser for web addresses).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void OpenURL(string url);

        // Withdraws a quit request (from OnApplicationQuit).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelQuit();

        // Whether the user authorised every device class of the mode bits (1 web camera, 2 microphone).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool HasUserAuthorization(UserAuthorization mode);

        // The authorization dialog's answer to the open request.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ReplyToUserAuthorizationRequest(bool reply, bool remember);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetUserAuthorizationRequestMode_Internal();

        // The handler replaces any earlier one; null stops the callbacks. It runs on the main thread
        // only: entries logged on other threads do not reach it.
        public static void RegisterLogCallback(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, false);
        }

        // The same, for a handler that may run on whichever thread logs.
        public static void RegisterThreadedLogCallback(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, true);
        }

        // The engine's entry for each log entry.
        private static void CallLogCallback(string condition, string stackTrace, LogType type)
        {
            LogCallback handler = s_LogCallback;
            if (handler != null)
                handler(condition, stackTrace, type);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetLogCallbackDefined(bool defined, bool threaded);
    }
}
