using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The cursor image the engine's cursor table records; nothing draws a cursor on a touch device.
    public sealed class Cursor
    {
        public static void SetCursor(Texture2D texture, int cursorMode)
        {
            SetCursor(texture, Vector2.zero, cursorMode);
        }

        // A null texture selects the default cursor. The hotspot is in pixels; the mode (how a
        // cursor would be drawn) is not used.
        public static void SetCursor(Texture2D texture, Vector2 hotspot, int cursorMode)
        {
            INTERNAL_CALL_SetCursor(texture, ref hotspot, cursorMode);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetCursor(Texture2D texture, ref Vector2 hotspot, int cursorMode);
    }
}
