namespace VezerEngine
{
    // Turns mouse button 0 (on the device, the first touch) into script messages on the game
    // objects under the pointer: OnMouseEnter, OnMouseOver, OnMouseExit, OnMouseDown, OnMouseDrag,
    // OnMouseUpAsButton and OnMouseUp. GUI elements (slot 0) and scene colliders (slot 1) are
    // tracked apart. The engine calls DoSendMouseEvents once per frame, before the behaviours'
    // Update, while a script of the project uses mouse messages. Main thread.
    public class SendMouseEvents
    {
        private const int kGUISlot = 0;
        private const int kSceneSlot = 1;
        // Layer 2 never takes mouse messages.
        private const int kIgnoreRaycastLayerBit = 1 << 2;
        private const int kClearSkybox = 1;
        private const int kClearSolidColor = 2;

        private struct HitInfo
        {
            public GameObject target;
            public Object camera;

            public void SendMessage(string name)
            {
                target.SendMessage(name, null, SendMessageOptions.DontRequireReceiver);
            }

            // Both the target and its camera live.
            public static implicit operator bool(HitInfo hit)
            {
                return hit.target != null && hit.camera != null;
            }

            public static bool Compare(HitInfo lhs, HitInfo rhs)
            {
                return lhs.target == rhs.target && lhs.camera == rhs.camera;
            }
        }

        private static readonly HitInfo[] m_LastHit = { new HitInfo(), new HitInfo() };
        private static readonly HitInfo[] m_MouseDownHit = { new HitInfo(), new HitInfo() };
        private static readonly HitInfo[] m_CurrentHit = { new HitInfo(), new HitInfo() };

        // mouseUsed: the immediate-mode GUI took the pointer this frame (nothing is under it);
        // skipRTCameras: cameras rendering into a texture are passed over.
        private static void DoSendMouseEvents(int mouseUsed, int skipRTCameras)
        {
            m_CurrentHit[kGUISlot] = new HitInfo();
            m_CurrentHit[kSceneSlot] = new HitInfo();
            Vector3 position = Input.mousePosition;
            if (mouseUsed == 0)
            {
                foreach (MouseEventCamera camera in MouseEventScene.current.GetCameras())
                    FindHits(camera, position, skipRTCameras != 0);
            }
            SendEvents(kGUISlot, m_CurrentHit[kGUISlot]);
            SendEvents(kSceneSlot, m_CurrentHit[kSceneSlot]);
        }

        private static void FindHits(MouseEventCamera camera, Vector3 position, bool skipRTCameras)
        {
            if (skipRTCameras && camera.hasTargetTexture)
                return;
            if (!camera.pixelRect.Contains(new Vector2(position.x, position.y)))
                return;

            // The last camera that finds an element wins.
            GameObject element = camera.HitTestGUILayer(position);
            if (element)
            {
                m_CurrentHit[kGUISlot].target = element;
                m_CurrentHit[kGUISlot].camera = camera.camera;
            }

            if (camera.eventMask == 0)
                return;
            // Also false for a far plane that is not a number.
            if (camera.farClipPlane > 0.0f)
            {
                int mask = camera.cullingMask & camera.eventMask & ~kIgnoreRaycastLayerBit;
                GameObject collider;
                GameObject rigidbody;
                if (camera.Raycast(position, camera.farClipPlane, mask, out collider, out rigidbody))
                {
                    m_CurrentHit[kSceneSlot].target = rigidbody ? rigidbody : collider;
                    m_CurrentHit[kSceneSlot].camera = camera.camera;
                    return;
                }
            }
            // A camera that clears colour covers what the cameras before it found.
            if (camera.clearFlags == kClearSkybox || camera.clearFlags == kClearSolidColor)
                m_CurrentHit[kSceneSlot] = new HitInfo();
        }

        private static void SendEvents(int slot, HitInfo hit)
        {
            bool down = Input.GetMouseButtonDown(0);
            bool held = Input.GetMouseButton(0);

            if (down)
            {
                if (hit)
                {
                    m_MouseDownHit[slot] = hit;
                    m_MouseDownHit[slot].SendMessage("OnMouseDown");
                }
            }
            else if (!held)
            {
                if (m_MouseDownHit[slot])
                {
                    if (HitInfo.Compare(hit, m_MouseDownHit[slot]))
                        m_MouseDownHit[slot].SendMessage("OnMouseUpAsButton");
                    m_MouseDownHit[slot].SendMessage("OnMouseUp");
                    m_MouseDownHit[slot] = new HitInfo();
                }
            }
            else if (m_MouseDownHit[slot])
            {
                m_MouseDownHit[slot].SendMessage("OnMouseDrag");
            }

            if (HitInfo.Compare(hit, m_LastHit[slot]))
            {
                if (hit)
                    hit.SendMessage("OnMouseOver");
            }
            else
            {
                if (m_LastHit[slot])
                    m_LastHit[slot].SendMessage("OnMouseExit");
                if (hit)
                {
                    hit.SendMessage("OnMouseEnter");
                    hit.SendMessage("OnMouseOver");
                }
            }
            m_LastHit[slot] = hit;
        }
    }
}
