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
    }

    // A managed exception no script caught reaches the log instead of ending the process.
    internal static class UnhandledExceptionHandler
    {
        private static void RegisterUECatcher()
        {
            AppDomain.CurrentDomain.UnhandledException += HandleUnhandledException;
        }

        private static void HandleUnhandledException(object sender, UnhandledExceptionEventArgs args)
        {
            Exception exception = args.ExceptionObject as Exception;
            if (exception != null)
                Debug.LogException(exception);
        }
    }
}
