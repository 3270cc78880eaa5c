using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Messages to the engine's log: plain (level 0), warnings (1) and errors (2), each with an
    // optional object the message is about.
    public static partial class Debug
    {
        private const string kNullText = "Null";

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Log(int level, string message, Object context);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_LogException(Exception exception, Object context);

        public static void Log(object message)
        {
            Internal_Log(0, message != null ? message.ToString() : kNullText, null);
        }

        public static void Log(object message, Object context)
        {
            Internal_Log(0, message != null ? message.ToString() : kNullText, context);
        }

        public static void LogWarning(object message)
        {
            Internal_Log(1, message.ToString(), null);
        }

        public static void LogWarning(object message, Object context)
        {
            Internal_Log(1, message.ToString(), context);
        }

        public static void LogError(object message)
        {
            Internal_Log(2, message != null ? message.ToString() : kNullText, null);
        }

        public static void LogError(object message, Object context)
        {
            Internal_Log(2, message.ToString(), context);
        }

        public static void LogException(Exception exception)
        {
            Internal_LogException(exception, null);
        }

        public static void LogException(Exception exception, Object context)
        {
            Internal_LogException(exception, context);
        }

        // Debug lines draw nothing in the player.
        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest)
        {
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, duration, depthTest);
        }

        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration)
        {
            DrawLine(start, end, color, duration, true);
        }

        public static void DrawLine(Vector3 start, Vector3 end, Color color)
        {
            DrawLine(start, end, color, 0.0f, true);
        }

        public static void DrawLine(Vector3 start, Vector3 end)
        {
            DrawLine(start, end, kWhite, 0.0f, true);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawLine(ref Vector3 start, ref Vector3 end, ref Color color, float duration, bool depthTest);

        public static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest)
        {
            DrawLine(start, new Vector3(start.x + dir.x, start.y + dir.y, start.z + dir.z), color, duration, depthTest);
        }

        public static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration)
        {
            DrawRay(start, dir, color, duration, true);
        }

        public static void DrawRay(Vector3 start, Vector3 dir, Color color)
        {
            DrawRay(start, dir, color, 0.0f, true);
        }

        public static void DrawRay(Vector3 start, Vector3 dir)
        {
            DrawRay(start, dir, kWhite, 0.0f, true);
        }

        private static readonly Color kWhite = new Color(1f, 1f, 1f, 1f);

        // The player has no debugger break and no developer console.
        public static void Break()
        {
        }

        public static void DebugBreak()
        {
        }

        public static void ClearDeveloperConsole()
        {
        }

        public static bool developerConsoleVisible
        {
            get { return false; }
            set { }
        }

        // Whether the build settings mark this build a debug build.
        public static extern bool isDebugBuild
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Logs that the console file cannot be opened here.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void OpenConsoleFile();
    }

    // A managed exception no script caught ends the process when it reaches the main thread; on
    // other threads it is logged and ends that thread alone.
    internal static class UnhandledExceptionHandler
    {
        private static void RegisterUECatcher()
        {
            AppDomain.CurrentDomain.UnhandledException += HandleUnhandledException;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void HandleUnhandledException(object sender, UnhandledExceptionEventArgs args);
    }
}
