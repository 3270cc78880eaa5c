using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerTests
{
    // Internal calls that the scripting-host tests register under these names.
    public static class NativeCalls
    {
        // Raises NullReferenceException (empty message) when the wrapper holds no engine object.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int InstanceIDOfLiveObject(VezerEngine.Object target);

        // Raises one of the engine's exceptions; kind picks the raiser.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Raise(int kind, string text);

        // The text through the engine's conversions and back.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string RoundTrip(string text);

        // The wrapper of the engine object with the instance ID.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern VezerEngine.Object WrapperOf(int instanceID);

        // A call that does nothing but add.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Add(int a, int b);

        [DllImport("__Internal")]
        public static extern int VezerTestsNativeAnswer();

        [DllImport("libc")]
        public static extern int getpid();
    }

    public static class Calls
    {
        private static string Describe(Exception e)
        {
            return e.GetType().FullName + "|" + e.Message;
        }

        public static string CatchInstanceID(VezerEngine.Object target)
        {
            try
            {
                return "id " + NativeCalls.InstanceIDOfLiveObject(target);
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static string CatchRaise(int kind, string text)
        {
            try
            {
                NativeCalls.Raise(kind, text);
                return "returned";
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static int MessageLengthOfRaise(int kind, string text)
        {
            try
            {
                NativeCalls.Raise(kind, text);
                return -1;
            }
            catch (Exception e)
            {
                return e.Message.Length;
            }
        }

        public static string RoundTrip(string text)
        {
            return NativeCalls.RoundTrip(text);
        }

        public static bool IsNull(VezerEngine.Object target)
        {
            return target == null;
        }

        public static bool AreEqual(VezerEngine.Object a, VezerEngine.Object b)
        {
            return a == b;
        }

        public static string ClassOfWrapper(int instanceID)
        {
            VezerEngine.Object wrapper = NativeCalls.WrapperOf(instanceID);
            return (object)wrapper == null ? "none" : wrapper.GetType().FullName + " " + wrapper.GetInstanceID();
        }

        // A null dereference arrives as a hardware fault that the runtime turns into an exception.
        public static int LengthOrMinusOne(string text)
        {
            try
            {
                return text.Length;
            }
            catch (NullReferenceException)
            {
                return -1;
            }
        }

        public static int ProcessID()
        {
            return NativeCalls.getpid();
        }

        public static int NativeAnswer()
        {
            return NativeCalls.VezerTestsNativeAnswer();
        }

        public static string ShapeOf(Array array)
        {
            string shape = array.GetType().GetElementType().Name + " rank " + array.Rank + ":";
            for (int i = 0; i < array.Rank; i++)
                shape += (i == 0 ? "" : "x") + array.GetLength(i);
            return shape;
        }

        public static string Join(string[] texts)
        {
            return string.Join("|", texts);
        }

        // Benchmark loops: count calls of an internal call.
        public static int AddLoop(int count)
        {
            int sum = 0;
            for (int i = 0; i < count; i++)
                sum = NativeCalls.Add(sum, 1);
            return sum;
        }

        // The line the game's sound player logs for each effect, count times.
        public static int DebugLogLoop(string line, int count)
        {
            for (int i = 0; i < count; i++)
                VezerEngine.Debug.Log(line);
            return count;
        }

        public static int CompareLoop(VezerEngine.Object a, VezerEngine.Object b, int count)
        {
            int equal = 0;
            for (int i = 0; i < count; i++)
            {
                if (a == b)
                    equal++;
            }
            return equal;
        }
    }
}
