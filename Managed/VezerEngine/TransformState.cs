using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What Transform.ReadStates gives for one transform: its local pose, its game object's layer and
    // the flags below. Zero for a destroyed transform.
    [StructLayout(LayoutKind.Sequential)]
    internal struct TransformState
    {
        public const int TransformLives = 1;
        public const int ActiveInHierarchy = 2;
        public const int BehaviourLives = 4;
        public const int BehaviourEnabled = 8;

        public Vector3 localPosition;
        public Quaternion localRotation;
        public Vector3 localScale;
        public int layer;
        public int flags;
    }

    public partial class Transform
    {
        // states[i] for transforms[i] and behaviours[i] (null, or with null elements, where no
        // behaviour is asked about), i < count: one call for what a loop of property reads answers.
        // Nothing is read when an array is shorter than count.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ReadStates(Transform[] transforms, Behaviour[] behaviours, int count, TransformState[] states);

        // matrices[i] = transforms[i].localToWorldMatrix, i < count (the identity for a destroyed
        // transform); nothing is read when an array is shorter than count.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ReadLocalToWorldMatrices(Transform[] transforms, int count, Matrix4x4[] matrices);

        // The engine's count of pose and hierarchy changes: while it stays, every world matrix read
        // stays what it was.
        internal static uint PoseChanges
        {
            get
            {
                unsafe
                {
                    return *(uint*)KeptPosition.Changes;
                }
            }
        }
    }
}
