using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    public sealed partial class Resources
    {
        // Every loaded object of the type, assets and don't-save objects included.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfTypeAll(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnloadAsset(Object assetToUnload);

        // Raises ArgumentException for an empty path.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object GetBuiltinResource(Type type, string path);

        public static T GetBuiltinResource<T>(string path) where T : Object
        {
            return GetBuiltinResource(typeof(T), path) as T;
        }
    }
}
