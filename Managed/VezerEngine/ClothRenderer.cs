using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Draws the interactive cloth on its game object; pauses it while no camera sees it.
    public class ClothRenderer : Renderer
    {
        public ClothRenderer() { }

        public extern bool pauseWhenNotVisible
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
