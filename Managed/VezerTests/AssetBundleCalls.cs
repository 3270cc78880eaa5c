using System;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Bundles from scripts: LoadFromCacheOrDownload, bundle files, the lookups, and the Caching
    // members. The native test serves the bundles and runs the main loop.
    public static class AssetBundleCalls
    {
        public static WWW Fetch(string url, int version) { return WWW.LoadFromCacheOrDownload(url, version); }

        // What a script would log of a bundle: its assets by name and class, the lookups, then it
        // is unloaded with its objects.
        public static string Describe(AssetBundle bundle)
        {
            if (bundle == null)
                return "<no bundle>";
            var text = new StringBuilder();
            foreach (VezerEngine.Object asset in bundle.LoadAll())
                text.Append(asset.name).Append(':').Append(asset.GetType().Name).Append(';');
            text.Append("|main=").Append(bundle.mainAsset != null ? bundle.mainAsset.name : "<none>");
            text.Append("|contains=").Append(bundle.Contains("ONLY") || bundle.Contains("assets/text/NOTES.txt"));
            TextAsset only = bundle.Load("Only", typeof(TextAsset)) as TextAsset;
            TextAsset notes = bundle.Load("Assets/Text/Notes.TXT", typeof(TextAsset)) as TextAsset;
            text.Append("|text=").Append(only != null ? only.text : notes != null ? notes.text : "<none>");
            text.Append("|wrongType=").Append(bundle.Load("Only", typeof(GameObject)) == null && bundle.Load("Cube", typeof(TextAsset)) == null);
            try
            {
                bundle.Load("Only", null);
                text.Append("|nullType=none");
            }
            catch (NullReferenceException e)
            {
                text.Append("|nullType=").Append(e.Message);
            }
            bundle.Unload(true);
            try
            {
                bundle.Contains("only");
                text.Append("|afterUnload=none");
            }
            catch (NullReferenceException)
            {
                text.Append("|afterUnload=raised");
            }
            return text.ToString();
        }

        public static string DescribeDownload(WWW www) { return www.error != null ? "error: " + www.error : Describe(www.assetBundle); }

        public static string DescribeFile(string path) { return Describe(AssetBundle.CreateFromFile(path)); }

        public static AssetBundleCreateRequest CreateFromMemory(byte[] bytes) { return AssetBundle.CreateFromMemory(bytes); }
        public static bool IsDone(AsyncOperation operation) { return operation.isDone; }
        public static string DescribeCreated(AssetBundleCreateRequest request) { return Describe(request.assetBundle); }

        public static AssetBundle Open(string path) { return AssetBundle.CreateFromFile(path); }
        public static AssetBundleRequest LoadAsync(AssetBundle bundle, string name) { return bundle.LoadAsync(name, typeof(TextAsset)); }
        // The request's asset, read when asked; the bundle is unloaded with its objects afterwards.
        public static string DescribeLoaded(AssetBundleRequest request)
        {
            TextAsset asset = request.asset as TextAsset;
            string text = asset != null ? asset.name + "=" + asset.text : "<none>";
            request.m_AssetBundle.Unload(true);
            return text;
        }

        // The stubs, the clamp of the expiration delay and the cache index; "" when all hold.
        public static string CachingTable(string url)
        {
            var wrong = new StringBuilder();
            if (Caching.GetVersionFromCache(url) != -1)
                wrong.Append("GetVersionFromCache;");
            if (Caching.DeleteFromCache(url))
                wrong.Append("DeleteFromCache;");
            if (!Caching.enabled || !Caching.ready)
                wrong.Append("enabled/ready;");
            if (!Caching.IsVersionCached(url, 1) || Caching.IsVersionCached(url, 2) || !Caching.MarkAsUsed(url, 1))
                wrong.Append("IsVersionCached/MarkAsUsed;");
            Caching.expirationDelay = 13000000;
            if (Caching.expirationDelay != 12960000)
                wrong.Append("expirationDelay=" + Caching.expirationDelay + ";");
            Caching.maximumAvailableDiskSpace = 1L << 40;
            if (Caching.maximumAvailableDiskSpace != 1L << 40 || Caching.spaceFree != (1L << 40) - Caching.spaceUsed ||
                Caching.spaceAvailable != Caching.spaceFree || Caching.spaceOccupied != Caching.spaceUsed || Caching.spaceUsed <= 0)
                wrong.Append("space;");
            foreach (CacheIndex cache in Caching.index)
                wrong.Append("index:" + cache.name + (cache.bytesUsed > 0 ? ">0" : "=0") + (cache.expires > 0 ? "" : "!") + ";");
            if (Caching.CleanNamedCache("..") || Caching.CleanNamedCache("../x") || Caching.CleanNamedCache("Shared"))
                wrong.Append("CleanNamedCache;");
            return wrong.ToString();
        }

        public static bool CleanNamedCache(string name) { return Caching.CleanNamedCache(name); }
        public static int IndexCount() { return Caching.index.Length; }
        public static bool CleanCache() { return Caching.CleanCache(); }
    }
}
