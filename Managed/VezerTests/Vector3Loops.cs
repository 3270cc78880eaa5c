using VezerEngine;

namespace VezerTests
{
    // The same vector step over arrays of Vector3 and of a bare three-float struct with the
    // arithmetic written inline: what the API's operators cost over plain fields.
    public static class Vector3Loops
    {
        public struct Float3
        {
            public float x, y, z;
        }

        private static Vector3[] s_From, s_To;
        private static Float3[] s_PlainFrom, s_PlainTo;

        public static void Prepare(int count)
        {
            s_From = new Vector3[count];
            s_To = new Vector3[count];
            s_PlainFrom = new Float3[count];
            s_PlainTo = new Float3[count];
            for (int i = 0; i < count; i++)
            {
                s_From[i] = new Vector3(i, 1f, -i);
                s_To[i] = new Vector3(-i, 2f, i * 0.5f);
                s_PlainFrom[i].x = i;
                s_PlainFrom[i].y = 1f;
                s_PlainFrom[i].z = -i;
                s_PlainTo[i].x = -i;
                s_PlainTo[i].y = 2f;
                s_PlainTo[i].z = i * 0.5f;
            }
        }

        // Moves each point a quarter of the way to its target and sums the dot products.
        public static float VectorStep()
        {
            Vector3[] from = s_From, to = s_To;
            float sum = 0f;
            for (int i = 0; i < from.Length; i++)
            {
                Vector3 d = to[i] - from[i];
                Vector3 moved = from[i] + d * 0.25f;
                sum += Vector3.Dot(moved, d);
            }
            return sum;
        }

        public static float PlainStep()
        {
            Float3[] from = s_PlainFrom, to = s_PlainTo;
            float sum = 0f;
            for (int i = 0; i < from.Length; i++)
            {
                float dx = to[i].x - from[i].x, dy = to[i].y - from[i].y, dz = to[i].z - from[i].z;
                float mx = from[i].x + dx * 0.25f, my = from[i].y + dy * 0.25f, mz = from[i].z + dz * 0.25f;
                sum += mx * dx + my * dy + mz * dz;
            }
            return sum;
        }

        // VectorStep's floor under the runtime's JIT, which keeps every struct in memory and, when it
        // inlines an operator, copies each struct operand into the operator's own argument and the
        // result out again: the same step with those copies written out and the arithmetic done on
        // the copies' fields, as the operators do it. It gives VectorStep's sum bit for bit.
        public static float OperandCopiesStep()
        {
            Vector3[] from = s_From, to = s_To;
            float sum = 0f;
            for (int i = 0; i < from.Length; i++)
            {
                Vector3 toElement = to[i], fromElement = from[i];
                Vector3 a = toElement, b = fromElement;
                a.x -= b.x; a.y -= b.y; a.z -= b.z;
                Vector3 d = a;
                Vector3 fromAgain = from[i];
                Vector3 scaled = d;
                scaled.x *= 0.25f; scaled.y *= 0.25f; scaled.z *= 0.25f;
                Vector3 step = scaled;
                Vector3 start = fromAgain, offset = step;
                start.x += offset.x; start.y += offset.y; start.z += offset.z;
                Vector3 moved = start;
                Vector3 lhs = moved, rhs = d;
                sum += lhs.x * rhs.x + lhs.y * rhs.y + lhs.z * rhs.z;
            }
            return sum;
        }

        // With lengths: normalised directions and a clamp, the members that call Mathf.
        public static float VectorNormalizeStep()
        {
            Vector3[] from = s_From, to = s_To;
            float sum = 0f;
            for (int i = 0; i < from.Length; i++)
                sum += Vector3.ClampMagnitude(to[i] - from[i], 3f).magnitude + Vector3.Dot(from[i].normalized, to[i].normalized);
            return sum;
        }
    }
}
