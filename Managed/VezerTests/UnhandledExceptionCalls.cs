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
    }
}
