using System.Runtime.CompilerServices;
using System.Text;

namespace System.IO
{
    // The managed console of scripts: everything written to it goes to the engine's console print
    // as it is, without a line end added.
    public sealed class VezerLogWriter : TextWriter
    {
        // Made the runtime's console output once, when the script host starts.
        public static void Install()
        {
            Console.SetOut(new VezerLogWriter());
        }

        public override Encoding Encoding
        {
            get { return Encoding.UTF8; }
        }

        public override void Write(char value)
        {
            WriteStringToVezerLog(value.ToString());
        }

        public override void Write(string value)
        {
            WriteStringToVezerLog(value);
        }

        // Null is ignored.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void WriteStringToVezerLog(string text);
    }
}
