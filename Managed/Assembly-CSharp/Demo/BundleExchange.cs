using System;
using System.Collections;
using System.IO;
using System.Text;
using VezerEngine;

// Fetches the bundles "packed.bundle" and "plain.bundle" from the web folder named by the environment
// variable BUNDLE_EXCHANGE_BASE through the bundle cache, logging the names of their assets; then, when
// BUNDLE_EXCHANGE_FILES names a local folder holding the same bundles, makes them from the file and
// from memory and logs their assets again; then quits.
public class BundleExchange : MonoBehaviour
{
    static readonly string[] kBundles = { "packed.bundle", "plain.bundle" };

    IEnumerator Start()
    {
        string baseUrl = Environment.GetEnvironmentVariable("BUNDLE_EXCHANGE_BASE");
        if (string.IsNullOrEmpty(baseUrl))
        {
            Debug.Log("BundleExchange: no server named");
            Application.Quit();
            yield break;
        }

        // A download started before the cache has read its index is not written to the cache.
        while (!Caching.ready)
            yield return null;

        foreach (string name in kBundles)
        {
            WWW www = WWW.LoadFromCacheOrDownload(baseUrl + "/" + name, 1);
            yield return www;
            if (www.error != null)
            {
                Debug.Log("BundleExchange: " + name + " failed: " + www.error);
                continue;
            }
            AssetBundle bundle = www.assetBundle;
            Debug.Log("BundleExchange: " + name + " through the cache holds" + Names(bundle.LoadAll()));
            bundle.Unload(true);
        }

        string files = Environment.GetEnvironmentVariable("BUNDLE_EXCHANGE_FILES");
        if (!string.IsNullOrEmpty(files))
        {
            foreach (string name in kBundles)
            {
                string path = Path.Combine(files, name);
                AssetBundle fromFile = AssetBundle.CreateFromFile(path);
                Debug.Log("BundleExchange: " + name + " from its file holds" + (fromFile != null ? Names(fromFile.LoadAll()) : " nothing"));
                if (fromFile != null)
                    fromFile.Unload(true);

                AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(File.ReadAllBytes(path));
                yield return request;
                AssetBundle fromMemory = request.assetBundle;
                Debug.Log("BundleExchange: " + name + " from memory holds" + (fromMemory != null ? Names(fromMemory.LoadAll()) : " nothing"));
                if (fromMemory != null)
                    fromMemory.Unload(true);
            }
        }
        Application.Quit();
    }

    static string Names(VezerEngine.Object[] assets)
    {
        StringBuilder text = new StringBuilder();
        foreach (VezerEngine.Object asset in assets)
            text.Append(' ').Append(asset.name);
        return text.ToString();
    }
}
