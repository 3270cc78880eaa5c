using System;
using System.Runtime.CompilerServices;

namespace VezerTests
{
    // Script code that fails, for the exception-log tests. The tests find the throwing lines by
    // their text.
    public static class Throwers
    {
        // Kept out of line, so that its frame shows in the traces of its callers.
        [MethodImpl(MethodImplOptions.NoInlining)]
        public static void Fail()
        {
            throw new InvalidOperationException("script failed"); // fail-line
        }

        public static void FailWrapped()
        {
            try
            {
                Fail();
            }
            catch (Exception e)
            {
                throw new ApplicationException("wrapped", e); // wrap-line
            }
        }

        public static void FailThroughEngineCall()
        {
            NativeCalls.Raise(0, "bad argument"); // engine-line
        }
    }
}
