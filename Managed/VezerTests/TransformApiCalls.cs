using System;
using System.Globalization;
using System.Text;
using VezerEngine;

// Its own namespace, where Transform means the engine's (VezerTests.Transform is a test class).
namespace VezerTests.TransformApi
{
    using Transform = VezerEngine.Transform;

    // The Transform members as a script calls them. Vectors read "x,y,z" with three decimals in the
    // invariant culture (minus zero printed as 0); failures read "exception type|message".
    public static class TransformApiCalls
    {
        private static string Try(Func<string> call)
        {
            try
            {
                return call();
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        private static string F(float value)
        {
            string text = value.ToString("F3", CultureInfo.InvariantCulture);
            return text == "-0.000" ? "0.000" : text;
        }

        public static string V(Vector3 v)
        {
            return F(v.x) + "," + F(v.y) + "," + F(v.z);
        }

        public static string Q(Quaternion q)
        {
            return F(q.x) + "," + F(q.y) + "," + F(q.z) + "," + F(q.w);
        }

        // position and localPosition, rotation and localRotation, lossyScale, right/up/forward.
        public static string Pose(Transform t)
        {
            return Try(() => V(t.position) + "|" + V(t.localPosition) + "|" + Q(t.rotation) + "|" + Q(t.localRotation) + "|" +
                             V(t.lossyScale) + "|" + V(t.right) + "|" + V(t.up) + "|" + V(t.forward));
        }

        // The world position's bits, "x,y,z" in hex; failures as above.
        public static string PositionBits(Transform t)
        {
            return Try(() =>
            {
                Vector3 p = t.position;
                return BitConverter.ToInt32(BitConverter.GetBytes(p.x), 0).ToString("x8") + "," +
                       BitConverter.ToInt32(BitConverter.GetBytes(p.y), 0).ToString("x8") + "," +
                       BitConverter.ToInt32(BitConverter.GetBytes(p.z), 0).ToString("x8");
            });
        }

        public static string Move(Transform t, float x, float y, float z, int space)
        {
            return Try(() => { t.Translate(new Vector3(x, y, z), (Space)space); return V(t.position); });
        }

        public static string MoveRelativeTo(Transform t, float x, float y, float z, Transform relativeTo)
        {
            return Try(() => { t.Translate(x, y, z, relativeTo); return V(t.position); });
        }

        public static string Turn(Transform t, float x, float y, float z, int space)
        {
            return Try(() => { t.Rotate(x, y, z, (Space)space); return Q(t.rotation); });
        }

        public static string TurnAboutAxis(Transform t, float x, float y, float z, float angle, int space)
        {
            return Try(() => { t.Rotate(new Vector3(x, y, z), angle, (Space)space); return Q(t.rotation); });
        }

        public static string Orbit(Transform t, float px, float py, float pz, float angle)
        {
            return Try(() => { t.RotateAround(new Vector3(px, py, pz), new Vector3(0f, 1f, 0f), angle); return V(t.position) + "|" + Q(t.rotation); });
        }

        public static string SetEuler(Transform t, float x, float y, float z, bool local)
        {
            return Try(() =>
            {
                if (local)
                    t.localEulerAngles = new Vector3(x, y, z);
                else
                    t.eulerAngles = new Vector3(x, y, z);
                return V(t.eulerAngles) + "|" + V(t.localEulerAngles) + "|" + Q(t.rotation);
            });
        }

        public static string SetRotation(Transform t, float x, float y, float z, float w)
        {
            return Try(() => { t.rotation = new Quaternion(x, y, z, w); return Q(t.rotation) + "|" + Q(t.localRotation); });
        }

        // Which axis was set, then right|up|forward after it.
        public static string SetAxis(Transform t, string axis, float x, float y, float z)
        {
            return Try(() =>
            {
                Vector3 v = new Vector3(x, y, z);
                if (axis == "right")
                    t.right = v;
                else if (axis == "up")
                    t.up = v;
                else
                    t.forward = v;
                return V(t.right) + "|" + V(t.up) + "|" + V(t.forward);
            });
        }

        public static string LookAtPoint(Transform t, float x, float y, float z)
        {
            return Try(() => { t.LookAt(new Vector3(x, y, z)); return Q(t.rotation) + "|" + V(t.forward); });
        }

        public static string LookAtTarget(Transform t, Transform target)
        {
            return Try(() => { t.LookAt(target); return Q(t.rotation); });
        }

        // The four conversions of one vector: TransformPoint, InverseTransformPoint, TransformDirection,
        // InverseTransformDirection.
        public static string Convert(Transform t, float x, float y, float z)
        {
            return Try(() => V(t.TransformPoint(x, y, z)) + "|" + V(t.InverseTransformPoint(x, y, z)) + "|" +
                             V(t.TransformDirection(x, y, z)) + "|" + V(t.InverseTransformDirection(x, y, z)));
        }

        public static string Reparent(Transform t, Transform parent)
        {
            return Try(() =>
            {
                t.parent = parent;
                return ((object)t.parent == null ? "root" : t.parent.name) + "|" + V(t.position) + "|" + t.root.name;
            });
        }

        // Children by GetChild and by the enumerator, with the count.
        public static string Children(Transform t)
        {
            return Try(() =>
            {
                var text = new StringBuilder(t.childCount.ToString(CultureInfo.InvariantCulture));
                for (int i = 0; i < t.GetChildCount(); i++)
                    text.Append(",").Append(t.GetChild(i).name);
                text.Append("|");
                foreach (Transform child in t)
                    text.Append(child.name).Append(",");
                return text.ToString();
            });
        }

        public static string Child(Transform t, int index)
        {
            return Try(() => t.GetChild(index).name);
        }

        public static string Find(Transform t, string path)
        {
            return Try(() => { Transform found = t.Find(path); return (object)found == null ? "none" : found.name; });
        }

        public static string IsChildOf(Transform t, Transform parent)
        {
            return Try(() => t.IsChildOf(parent).ToString());
        }

        public static string Detach(Transform t)
        {
            return Try(() => { t.DetachChildren(); return t.childCount.ToString(CultureInfo.InvariantCulture); });
        }

        // hasChanged after clearing it, then after moving.
        public static string Changes(Transform t)
        {
            return Try(() =>
            {
                t.hasChanged = false;
                string cleared = t.hasChanged.ToString();
                t.position = new Vector3(1f, 2f, 3f);
                return cleared + "|" + t.hasChanged;
            });
        }

        // The component's and the game object's transform and the other shortcuts (the names of the
        // ones that are there).
        public static string Shortcuts(Component c)
        {
            return Try(() =>
            {
                GameObject g = c.gameObject;
                string same = ((object)c.transform == (object)g.transform).ToString();
                var present = new StringBuilder();
                Component[] all = { g.rigidbody, g.camera, g.light, g.animation, g.constantForce, g.renderer, g.audio, g.guiText,
                                    g.networkView, g.guiElement, g.guiTexture, g.collider, g.hingeJoint, g.particleEmitter,
                                    g.particleSystem, c.rigidbody, c.camera, c.light, c.animation, c.constantForce, c.renderer,
                                    c.audio, c.guiText, c.networkView, c.guiElement, c.guiTexture, c.collider, c.hingeJoint,
                                    c.particleEmitter, c.particleSystem };
                foreach (Component found in all)
                    if ((object)found != null)
                        present.Append(found.GetType().Name).Append(",");
                return c.transform.name + "|" + same + "|" + present;
            });
        }

        public static string TransformOf(Component c)
        {
            return Try(() => c.transform.name);
        }
    }

    // Detaches its own children while its game object is being switched off.
    public class DetachOnDisable : MonoBehaviour
    {
        void OnDisable()
        {
            transform.DetachChildren();
            Journal.Add("detached:" + transform.childCount);
        }
    }
}

namespace VezerTests.TransformApi
{
    using Transform = VezerEngine.Transform;

    // Benchmark loops: count reads or writes of Transform.position.
    public static class TransformLoops
    {
        public static float GetPositionLoop(Transform t, int count)
        {
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += t.position.x;
            return sum;
        }

        public static void SetPositionLoop(Transform t, int count)
        {
            var value = new Vector3(1f, 2f, 3f);
            for (int i = 0; i < count; i++)
            {
                value.x = i;
                t.position = value;
            }
        }
    }
}
