using System;
using System.Reflection;

namespace VezerTests
{
    // Reaches the engine's unhandled-exception catcher as the scripting host does after a load.
    public static class UnhandledExceptionCalls
    {
        public static void Register()
        {
            Type handler = typeof(VezerEngine.Debug).Assembly.GetType("VezerEngine.UnhandledExceptionHandler");
            handler.GetMethod("RegisterUECatcher", BindingFlags.Static | BindingFlags.NonPublic).Invoke(null, null);
        }

        public static void Throw()
        {
            throw new InvalidOperationException("nobody catches this");
        }

        // A thread of its own throws and nobody catches it; true when the caller goes on after it.
        public static bool ThrowOnAThread()
        {
            var thrower = new System.Threading.Thread(() => { throw new InvalidOperationException("nobody catches this on a thread"); });
            thrower.Start();
            thrower.Join();
            return true;
        }
    }
}
