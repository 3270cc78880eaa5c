using System.Runtime.InteropServices;

namespace VezerEngine
{
    // How far a skinned cloth's vertex may leave its skinned place, and the sphere behind it that
    // it stays out of. Laid out like the engine's record (16 bytes).
    [StructLayout(LayoutKind.Sequential)]
    public struct ClothSkinningCoefficient
    {
        public float maxDistance;
        public float maxDistanceBias;
        public float collisionSphereRadius;
        public float collisionSphereDistance;
    }
}
