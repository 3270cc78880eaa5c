using VezerEngine;

namespace VezerTests
{
    // An image effect on a camera: notes what it is given and paints the destination green, so the
    // test sees that the chain's output is what the camera shows.
    public class ImageEffectRecorder : MonoBehaviour
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            Journal.Add("image " + (source != null ? source.width + "x" + source.height : "null") + " -> " +
                        (destination != null ? destination.name : "screen"));
            RenderTexture.active = destination;
            GL.Clear(true, true, new Color(0f, 1f, 0f, 1f));
        }
    }

    // A behaviour with "OnRenderObject": notes the camera being rendered and paints its target
    // green, so the test sees that the call comes after the camera has drawn its scene.
    public class RenderObjectRecorder : MonoBehaviour
    {
        void OnRenderObject()
        {
            Journal.Add("render object " + Camera.current.name);
            GL.Clear(true, true, new Color(0f, 1f, 0f, 1f));
        }
    }
}
