using System.Collections.Generic;
using VezerEngine;

namespace VezerTests
{
    // Journals every mouse message its game object receives as "<object>.<message>".
    public class MouseMessageRecorder : MonoBehaviour
    {
        private void Record(string message)
        {
            Journal.Add(gameObject.name + "." + message);
        }

        void OnMouseEnter() { Record("OnMouseEnter"); }
        void OnMouseOver() { Record("OnMouseOver"); }
        void OnMouseExit() { Record("OnMouseExit"); }
        void OnMouseDown() { Record("OnMouseDown"); }
        void OnMouseDrag() { Record("OnMouseDrag"); }
        void OnMouseUpAsButton() { Record("OnMouseUpAsButton"); }
        void OnMouseUp() { Record("OnMouseUp"); }
    }

    // A scene for the mouse messages made of screen rectangles: each camera lists GUI elements and
    // colliders by the screen area they cover; a ray hits the first listed collider whose area holds
    // the pointer, whose layer is in the mask and whose distance is within the far plane.
    public static class MouseScene
    {
        private class Area
        {
            public GameObject target;
            public GameObject body;
            public Rect rect;
            public float distance;
        }

        private class ScriptedCamera : MouseEventCamera
        {
            public readonly List<Area> elements = new List<Area>();
            public readonly List<Area> colliders = new List<Area>();

            internal override GameObject HitTestGUILayer(Vector3 position)
            {
                foreach (Area area in elements)
                {
                    if (area.rect.Contains(position))
                        return area.target;
                }
                return null;
            }

            internal override bool Raycast(Vector3 position, float distance, int layerMask, out GameObject collider, out GameObject rigidbody)
            {
                foreach (Area area in colliders)
                {
                    if (area.rect.Contains(position) && (layerMask & (1 << area.target.layer)) != 0 && area.distance <= distance)
                    {
                        collider = area.target;
                        rigidbody = area.body;
                        return true;
                    }
                }
                collider = null;
                rigidbody = null;
                return false;
            }
        }

        private class ScriptedScene : MouseEventScene
        {
            public readonly List<MouseEventCamera> cameras = new List<MouseEventCamera>();

            internal override MouseEventCamera[] GetCameras()
            {
                return cameras.ToArray();
            }
        }

        private static ScriptedScene s_Scene;
        private static readonly List<GameObject> s_Made = new List<GameObject>();

        // A fresh scene in place of the engine's.
        public static void Install()
        {
            s_Scene = new ScriptedScene();
            MouseEventScene.current = s_Scene;
        }

        // The engine's scene again; the objects made here destroyed.
        public static void Uninstall()
        {
            MouseEventScene.current = new MouseEventScene();
            foreach (GameObject made in s_Made)
            {
                if (made)
                    Object.DestroyImmediate(made);
            }
            s_Made.Clear();
            s_Scene = null;
        }

        // The active object of that name (the tests make the targets, with their recorders), or a
        // new plain one.
        private static GameObject Named(string name)
        {
            GameObject found = GameObject.Find(name);
            if (found == null)
            {
                found = new GameObject(name);
                s_Made.Add(found);
            }
            return found;
        }

        // A camera covering the pixel rectangle (0, 0, width, height); answers its index.
        public static int AddCamera(float width, float height, int cullingMask, int eventMask, float farClipPlane, int clearFlags, bool hasTargetTexture)
        {
            var camera = new ScriptedCamera();
            camera.camera = Named("Camera" + s_Scene.cameras.Count);
            camera.pixelRect = new Rect(0f, 0f, width, height);
            camera.cullingMask = cullingMask;
            camera.eventMask = eventMask;
            camera.farClipPlane = farClipPlane;
            camera.clearFlags = clearFlags;
            camera.hasTargetTexture = hasTargetTexture;
            s_Scene.cameras.Add(camera);
            return s_Scene.cameras.Count - 1;
        }

        // A collider of the named object on the layer at the distance, attached to the named
        // rigidbody object (empty: none), covering the screen rectangle.
        public static void AddCollider(int camera, string name, int layer, string body, float x, float y, float width, float height, float distance)
        {
            GameObject target = Named(name);
            target.layer = layer;
            ((ScriptedCamera)s_Scene.cameras[camera]).colliders.Add(new Area {
                target = target, body = body.Length > 0 ? Named(body) : null, rect = new Rect(x, y, width, height), distance = distance });
        }

        public static void AddElement(int camera, string name, float x, float y, float width, float height)
        {
            ((ScriptedCamera)s_Scene.cameras[camera]).elements.Add(new Area { target = Named(name), rect = new Rect(x, y, width, height) });
        }

        public static void Destroy(string name)
        {
            Object.DestroyImmediate(Named(name));
        }
    }
}
