using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A text (or any bytes) from the game's data files.
    public partial class TextAsset : Object
    {
        // The text; empty when the bytes are not well-formed UTF-8.
        public extern string text
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern byte[] bytes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public override string ToString()
        {
            return text;
        }
    }
}
