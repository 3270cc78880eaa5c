using System;
using System.Collections;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Web requests from scripts against the loopback server: the native test starts them, runs the
    // main loop until they are done, then asks what the script sees.
    public static class WWWCalls
    {
        public static WWW Get(string url) { return new WWW(url); }

        public static WWW GetWithHeaders(string url)
        {
            var headers = new Hashtable();
            headers["X-Script"] = "1";
            return new WWW(url, null, headers);
        }

        public static WWW PostForm(string url)
        {
            var form = new WWWForm();
            form.AddField("name", "a b&c");
            form.AddField("score", 42);
            return new WWW(url, form);
        }

        public static WWW PostMultipart(string url)
        {
            var form = new WWWForm();
            form.AddField("name", "value");
            form.AddBinaryData("file", Encoding.ASCII.GetBytes("contents"), "f.bin");
            return new WWW(url, form);
        }

        public static WWW PostBytes(string url)
        {
            var headers = new Hashtable();
            headers["X-Script"] = "yes";
            headers["Content-Type"] = "application/octet-stream";
            return new WWW(url, Encoding.ASCII.GetBytes("raw body"), headers);
        }

        public static bool IsDone(WWW www) { return www.isDone; }

        public static string Text(WWW www) { return www.text; }

        public static string Error(WWW www) { return www.error ?? "<null>"; }

        public static string Header(WWW www, string name)
        {
            string value;
            return www.responseHeaders.TryGetValue(name, out value) ? value : "<none>";
        }

        // What a request answers before it is done: no bytes, no size, no text nor headers yet, and the
        // decoder's placeholder as its texture.
        public static string BeforeDone(WWW www)
        {
            var log = new MathCheck();
            log.Equal("isDone", www.isDone, false);
            log.Equal("bytes", www.bytes.Length, 0);
            log.Equal("size", www.size, 0);
            log.Equal("error", www.error, (string)null);
            Texture2D early = www.texture;
            log.Equal("texture before done", early.width + "x" + early.height, "8x8");
            VezerEngine.Object.DestroyImmediate(early);
            log.Equal("audioClip", www.audioClip, (AudioClip)null);
            log.Equal("oggVorbis", www.oggVorbis, (AudioClip)null);
            log.Equal("threadPriority", www.threadPriority, ThreadPriority.Normal);
            www.threadPriority = ThreadPriority.High;
            log.Equal("threadPriority set", www.threadPriority, ThreadPriority.High);
            try
            {
                string text = www.text;
                log.True("text raises before done", false);
            }
            catch (VezerException)
            {
            }
            try
            {
                var headers = www.responseHeaders;
                log.True("responseHeaders raise before done", false);
            }
            catch (VezerException)
            {
            }
            return log.Result();
        }

        // After Dispose (twice: the second does nothing) every member raises the disposed error.
        public static string AfterDispose(WWW www)
        {
            var log = new MathCheck();
            www.Dispose();
            www.Dispose();
            Func<object>[] members = {
                () => www.isDone, () => www.bytes, () => www.size, () => www.error, () => www.url, () => www.text, () => www.progress,
                () => www.uploadProgress, () => www.responseHeaders, () => www.texture, () => www.threadPriority,
            };
            for (int i = 0; i < members.Length; ++i)
            {
                try
                {
                    members[i]();
                    log.True("member " + i + " raises", false);
                }
                catch (NullReferenceException e)
                {
                    log.Equal("member " + i + " message", e.Message, "WWW class has already been disposed.");
                }
            }
            return log.Result();
        }

        // A finished download of an Ogg Vorbis file: oggVorbis decodes it into a clip named after the
        // URL's last path component; GetAudioClip refuses Ogg (null), whole-file or streamed.
        public static string OggClips(WWW www)
        {
            var log = new MathCheck();
            AudioClip clip = www.oggVorbis;
            log.True("oggVorbis made a clip", clip != null);
            if (clip != null)
            {
                log.Equal("name", clip.name, "tone.ogg");
                log.True("samples decoded", clip.samples > 0);
                VezerEngine.Object.DestroyImmediate(clip);
            }
            log.Equal("GetAudioClip whole", www.GetAudioClip(false, false), (AudioClip)null);
            log.Equal("GetAudioClip streamed", www.GetAudioClip(false, true), (AudioClip)null);
            return log.Result();
        }

        public static string GetURL(string url) { return WWW.GetURL(url); }

        public static void Forget(WWW www) { }
    }
}
