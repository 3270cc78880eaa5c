namespace VezerEngine
{
    // What the mouse messages (SendMouseEvents) ask of the scene: the cameras in their listing
    // order, and per camera the GUI element and the collider under the pointer. The scene in place
    // lists the enabled cameras, hit-tests their GUI layers and casts physics rays through them.
    // Tests put a scene of their own in `current`.
    internal class MouseEventScene
    {
        internal static MouseEventScene current = new MouseEventScene();

        // Every camera, in the order the cameras are listed; never null.
        internal virtual MouseEventCamera[] GetCameras()
        {
            Camera[] cameras = Camera.allCameras;
            MouseEventCamera[] listed = new MouseEventCamera[cameras.Length];
            for (int i = 0; i < cameras.Length; ++i)
                listed[i] = new SceneEventCamera(cameras[i]);
            return listed;
        }
    }

    // A camera of the scene: its settings read when listed, its GUI layer asked for the element
    // under the pointer, its rays cast through the physics scene.
    internal class SceneEventCamera : MouseEventCamera
    {
        private readonly Camera m_Camera;

        internal SceneEventCamera(Camera sceneCamera)
        {
            m_Camera = sceneCamera;
            camera = sceneCamera;
            hasTargetTexture = sceneCamera.targetTexture != null;
            pixelRect = sceneCamera.pixelRect;
            cullingMask = sceneCamera.cullingMask;
            eventMask = sceneCamera.eventMask;
            farClipPlane = sceneCamera.farClipPlane;
            clearFlags = (int)sceneCamera.clearFlags;
        }

        internal override GameObject HitTestGUILayer(Vector3 position)
        {
            GUILayer layer = m_Camera.GetComponent<GUILayer>();
            if (!layer)
                return null;
            GUIElement element = layer.HitTest(position);
            return element ? element.gameObject : null;
        }

        internal override bool Raycast(Vector3 position, float distance, int layerMask, out GameObject collider, out GameObject rigidbody)
        {
            collider = null;
            rigidbody = null;
            RaycastHit hit;
            if (!Physics.Raycast(m_Camera.ScreenPointToRay(position), out hit, distance, layerMask))
                return false;
            collider = hit.collider.gameObject;
            Rigidbody body = hit.rigidbody;
            rigidbody = body != null ? body.gameObject : null;
            return true;
        }
    }

    // One camera as the mouse messages see it.
    internal class MouseEventCamera
    {
        // Set by the scene that lists the camera.
#pragma warning disable 649
        // The camera itself: a hit is valid only while it lives.
        internal Object camera;
        // The camera renders into a texture.
        internal bool hasTargetTexture;
        // Screen pixels the camera covers.
        internal Rect pixelRect;
        internal int cullingMask;
        internal int eventMask;
        internal float farClipPlane;
        // 1 skybox, 2 solid colour, 3 depth only, 4 nothing.
        internal int clearFlags;
#pragma warning restore 649

        // The game object of the live GUI element of the camera's GUI layer at the screen position;
        // null when the camera has no GUI layer or no element is there.
        internal virtual GameObject HitTestGUILayer(Vector3 position)
        {
            return null;
        }

        // The closest collider along the camera's ray through the screen position, within the
        // distance, on the layers of the mask: its game object and that of its attached rigidbody
        // (null without one). False when nothing is hit.
        internal virtual bool Raycast(Vector3 position, float distance, int layerMask, out GameObject collider, out GameObject rigidbody)
        {
            collider = null;
            rigidbody = null;
            return false;
        }
    }
}
