using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What Transform.ReadStates gives for one transform: its local pose, its game object's layer and
    // the flags below. Zero for a destroyed transform, but for PoseRead.
    [StructLayout(LayoutKind.Sequential)]
    internal struct TransformState
    {
        public const int TransformLives = 1;
        public const int ActiveInHierarchy = 2;
        public const int BehaviourLives = 4;
        public const int BehaviourEnabled = 8;
        // The pose was written by this read; clear, it is the one an earlier read wrote.
        public const int PoseRead = 16;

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
        // seenPoseWrites (null: every pose is read) holds each transform's count of pose writes as the
        // last read saw it: a transform whose count is still that one keeps the pose states[i] holds
        // (PoseRead clear); the others' poses and counts are written. Nothing is read when an array
        // is shorter than count.
        // Every live transform read is watched from then on: its pose writes move WatchedPoseWrites.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ReadStates(Transform[] transforms, Behaviour[] behaviours, int count, uint[] seenPoseWrites, TransformState[] states);

        // The engine's count of pose writes of the transforms ReadStates ever read: while it stays,
        // none of them had its pose, its world matrix or its place in the hierarchy written. Read
        // without a call; it wraps around.
        internal static uint WatchedPoseWrites
        {
            get
            {
                unsafe
                {
                    return *(uint*)StateCounts.WatchedPoseWrites;
                }
            }
        }

        // The engine's count of changes to what the behaviour passes call: a behaviour enabled,
        // disabled, added or destroyed, a game object tree activated or deactivated, a wrapper
        // unlinked. While it stays, every behaviour's enabled state and every game object's activity
        // in the hierarchy are what they were. Read without a call; it wraps around.
        internal static uint BehaviourPassChanges
        {
            get
            {
                unsafe
                {
                    return *(uint*)StateCounts.PassChanges;
                }
            }
        }

        // Set when first used; the addresses do not change.
        private static class StateCounts
        {
            internal static readonly IntPtr WatchedPoseWrites = GetWatchedPoseWritesAddress();
            internal static readonly IntPtr PassChanges = GetBehaviourPassChangesAddress();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr GetWatchedPoseWritesAddress();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr GetBehaviourPassChangesAddress();

        // matrices[i] = transforms[i].localToWorldMatrix and poseWrites[i] = transforms[i].PoseWrites
        // (poseWrites may be null), i < count (the identity and 0 for a destroyed transform); nothing
        // is read when an array is shorter than count.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ReadLocalToWorldMatrices(Transform[] transforms, int count, Matrix4x4[] matrices, uint[] poseWrites);

        // This transform's count of writes that may have changed its local or world pose (its own,
        // its parent's, its place in the hierarchy): while it stays, its local pose and world matrix
        // are what they were. Read without a call; 0 for a wrapper without a native object.
        internal uint PoseWrites
        {
            get
            {
                unsafe
                {
                    byte* native = (byte*)m_CachedPointer;
                    return native != null ? *(uint*)(native + PoseWriteCount.Offset) : 0u;
                }
            }
        }

        // Set when first used; the offset does not change.
        private static class PoseWriteCount
        {
            internal static readonly int Offset = GetPoseWritesOffset();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetPoseWritesOffset();
    }
}
