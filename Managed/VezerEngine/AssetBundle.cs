using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A bundle of assets opened from a file, or got from a download; assets are found by name
    // without regard to ASCII case.
    public sealed partial class AssetBundle : Object
    {
        // A bundle made from a stream's bytes held in memory, over the following frames; null for null.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AssetBundleCreateRequest CreateFromMemory(byte[] binary);

        // An uncompressed bundle file, opened at once; null when it cannot be opened.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AssetBundle CreateFromFile(string path);

        public extern Object mainAsset
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool Contains(string name);

        public Object Load(string name)
        {
            return Load(name, typeof(Object));
        }

        // The first asset of the name whose class is the type or derives from it, or a game
        // object's component of the type; null when none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Object Load(string name, Type type);

        // Loads the asset's dependencies on the loading thread; the request's asset is the Load of
        // the name and type once it is done.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AssetBundleRequest LoadAsync(string name, Type type);

        public Object[] LoadAll()
        {
            return LoadAll(typeof(Object));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Object[] LoadAll(Type type);

        // Closes the bundle's files; with the flag, the objects loaded from them are destroyed too.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Unload(bool unloadAllLoadedObjects);
    }
}
