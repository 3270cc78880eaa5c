using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A transform's pose in an avatar's default skeleton, by the transform's name.
    [StructLayout(LayoutKind.Sequential)]
    public struct SkeletonBone
    {
        public string name;
        public Vector3 position;
        public Quaternion rotation;
        public Vector3 scale;
        public int transformModified;
    }
}
