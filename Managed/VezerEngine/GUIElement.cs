using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The base of the screen-space text and texture elements that a camera's GUILayer draws.
    public partial class GUIElement : Behaviour
    {
        // Whether the screen position lies in the element's rectangle for the camera (the whole
        // window without one): left and bottom edges in, right and top edges out.
        public bool HitTest(Vector3 screenPosition, Camera camera)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, camera);
        }

        public bool HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, null);
        }

        // The element's rectangle in screen pixels for the camera (the whole window without one).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Rect GetScreenRect(Camera camera);

        public Rect GetScreenRect()
        {
            return GetScreenRect(null);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_HitTest(GUIElement self, ref Vector3 screenPosition, Camera camera);
    }
}
