using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;
using System.Threading;

namespace VezerEngine
{
    // An asynchronous web request: give a URL (and optionally a body and headers), poll isDone or
    // yield it from a coroutine, then read the body, its text, the response headers or the error.
    // m_Ptr (the first field, read by the engine at its runtime offset) is the engine download; 0
    // once disposed.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class WWW : IDisposable
    {
        internal IntPtr m_Ptr;

        public WWW(string url)
        {
            InitWWW(url, null, null);
        }

        public WWW(string url, WWWForm form)
        {
            byte[] postData = form.data;
            string[] headers = FlattenedHeadersFrom(form.headers);
            InitWWW(url, postData, headers);
        }

        public WWW(string url, byte[] postData)
        {
            InitWWW(url, postData, null);
        }

        public WWW(string url, byte[] postData, Hashtable headers)
        {
            InitWWW(url, postData, FlattenedHeadersFrom(headers));
        }

        // A download of a bundle kept in the bundle cache per URL and version: loaded from the cache
        // when there, else downloaded into it (checked against the CRC when not 0). Only assetBundle
        // gives its data.
        public static WWW LoadFromCacheOrDownload(string url, int version)
        {
            return LoadFromCacheOrDownload(url, version, 0);
        }

        public static WWW LoadFromCacheOrDownload(string url, int version, uint crc)
        {
            return new WWW(url, version, crc);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern WWW(string url, int version, uint crc);

        // The bundle of a finished cached download or of a downloaded web stream; null otherwise.
        public extern AssetBundle assetBundle
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public void Dispose()
        {
            DestroyWWW(true);
        }

        ~WWW()
        {
            DestroyWWW(false);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyWWW(bool cancel);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWWW(string url, byte[] postData, string[] iHeaders);

        private static string[] FlattenedHeadersFrom(Hashtable headers)
        {
            if (headers == null)
                return null;
            string[] flattened = new string[headers.Count * 2];
            int i = 0;
            foreach (DictionaryEntry entry in headers)
            {
                flattened[i++] = entry.Key.ToString();
                flattened[i++] = entry.Value.ToString();
            }
            return flattened;
        }

        public static string EscapeURL(string s)
        {
            return EscapeURL(s, Encoding.UTF8);
        }

        public static string EscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s == "")
                return "";
            if (e == null)
                return null;
            return WWWTranscoder.URLEncode(s, e);
        }

        public static string UnEscapeURL(string s)
        {
            return UnEscapeURL(s, Encoding.UTF8);
        }

        public static string UnEscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s.IndexOf('%') == -1 && s.IndexOf('+') == -1)
                return s;
            return WWWTranscoder.URLDecode(s, e);
        }

        // The response headers by upper-case name; the status line, when first, under "STATUS".
        public Dictionary<string, string> responseHeaders
        {
            get
            {
                if (!isDone)
                    throw new VezerException("WWW is not finished downloading yet");
                return ParseHTTPHeaderString(responseHeadersString);
            }
        }

        private extern string responseHeadersString
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static Dictionary<string, string> ParseHTTPHeaderString(string input)
        {
            if (input == null)
                throw new ArgumentException("input was null to ParseHTTPHeaderString");
            Dictionary<string, string> result = new Dictionary<string, string>();
            StringReader reader = new StringReader(input);
            int count = 0;
            while (true)
            {
                string line = reader.ReadLine();
                if (line == null)
                    break;
                if (count++ == 0 && line.StartsWith("HTTP"))
                {
                    result["STATUS"] = line;
                    continue;
                }
                int index = line.IndexOf(": ");
                if (index == -1)
                    continue;
                string key = line.Substring(0, index).ToUpperInvariant();
                string value = line.Substring(index + 2);
                result[key] = value;
            }
            return result;
        }

        // The body decoded with the charset of the response's content type (UTF-8 by default).
        public string text
        {
            get
            {
                if (!isDone)
                    throw new VezerException("WWW is not ready downloading yet");
                byte[] bytes = this.bytes;
                return GetTextEncoder().GetString(bytes, 0, bytes.Length);
            }
        }

        internal static Encoding DefaultEncoding
        {
            get { return Encoding.ASCII; }
        }

        private Encoding GetTextEncoder()
        {
            string contentType = null;
            if (!responseHeaders.TryGetValue("CONTENT-TYPE", out contentType))
                return Encoding.UTF8;
            return EncodingForContentType(contentType);
        }

        // The encoding a content type's charset names: the value after "charset=", cut at ';',
        // without white space and quotes; UTF-8 when absent or unknown (logged).
        internal static Encoding EncodingForContentType(string contentType)
        {
            int charsetIndex = contentType.IndexOf("charset", StringComparison.OrdinalIgnoreCase);
            if (charsetIndex == -1)
                return Encoding.UTF8;
            int equalsIndex = contentType.IndexOf('=', charsetIndex);
            if (equalsIndex == -1)
                return Encoding.UTF8;
            string encoding = contentType.Substring(equalsIndex + 1);
            int semicolon = encoding.IndexOf(';');
            if (semicolon > -1)
                encoding = encoding.Substring(0, semicolon);
            encoding = encoding.Trim().Trim(new[] { '\'', '"' }).Trim();
            try
            {
                return Encoding.GetEncoding(encoding);
            }
            catch (Exception exception)
            {
                if (exception is ThreadAbortException)
                    throw;
                Debug.Log("Unsupported encoding: '" + encoding + "'");
                return Encoding.UTF8;
            }
        }

        [Obsolete("Please use WWW.text instead")]
        public string data
        {
            get { return text; }
        }

        // A copy of the received bytes once done; empty before.
        public extern byte[] bytes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int size
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern string error
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public Texture2D texture
        {
            get { return GetTexture(false); }
        }

        public Texture2D textureNonReadable
        {
            get { return GetTexture(true); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Texture2D GetTexture(bool markNonReadable);

        public AudioClip audioClip
        {
            get { return GetAudioClip(true); }
        }

        public AudioClip GetAudioClip(bool threeD)
        {
            return GetAudioClip(threeD, false);
        }

        public AudioClip GetAudioClip(bool threeD, bool stream)
        {
            return GetAudioClip(threeD, stream, AudioType.UNKNOWN);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AudioClip GetAudioClip(bool threeD, bool stream, AudioType audioType);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void LoadImageIntoTexture(Texture2D tex);

        public extern bool isDone
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The bytes of a URL if its request is done at once; the empty string otherwise.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string GetURL(string url);

        public static Texture2D GetTextureFromURL(string url)
        {
            return new WWW(url).texture;
        }

        public extern float progress
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float uploadProgress
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern AudioClip oggVorbis
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void LoadVezerWeb();

        public extern string url
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern ThreadPriority threadPriority
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
