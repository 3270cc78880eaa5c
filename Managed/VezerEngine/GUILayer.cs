using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The camera component that draws the GUI elements after its camera rendered.
    public sealed partial class GUILayer : Behaviour
    {
        // The element under the screen position (null when there is none, or the position lies
        // outside the camera's viewport); elements on the "Ignore Raycast" layer are never hit.
        public GUIElement HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern GUIElement INTERNAL_CALL_HitTest(GUILayer self, ref Vector3 screenPosition);
    }
}
