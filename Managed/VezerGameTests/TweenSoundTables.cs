using System.Collections;
using VezerEngine;
using K = TweenConstants;

namespace VezerGameTests
{
    // The sound tweens: volume and pitch to end values, clip playback as long as the clip plays.
    public static class TweenSoundTables
    {
        private static GameObject New(string name)
        {
            return TweenLifecycleTables.New(name);
        }

        private static GameObject Named(string name)
        {
            return TweenLifecycleTables.Named(name);
        }

        public static string StartSounds()
        {
            TweenLifecycleTables.CleanUp();
            TweenCallbackRecorder.firstFrame = Time.frameCount;
            // A second of silence (in a player, at pitch 2 it would play for half a second).
            AudioClip clip = AudioClip.Create("second", 44100, 1, 44100, false, false);
            GameObject player = New("Player");
            player.AddComponent<TweenCallbackRecorder>();
            TweenEngine.LaunchClipPlayback(player, TweenEngine.MakeArgs("audioClip", clip, "pitch", 2f, "volume", 0.5f, "completeCallback", "OnTweenNote"));
            TweenEngine.LaunchClipPlayback(New("NoClip"), TweenEngine.MakeArgs("duration", 0.2f));
            TweenEngine.LaunchClipPlayback(New("NoPitch"), TweenEngine.MakeArgs("audioClip", clip, "pitch", 0f, "duration", 0.3f));
            GameObject music = New("Music");
            AudioSource source = music.AddComponent<AudioSource>();
            source.volume = 1f;
            source.pitch = 1.5f;
            TweenEngine.QuickSoundTo(music, 0f, 1.5f, 0.5f);
            GameObject other = New("OtherSource");
            AudioSource elsewhere = other.AddComponent<AudioSource>();
            GameObject carrier = New("Carrier");
            carrier.AddComponent<AudioSource>().volume = 1f;
            TweenEngine.TweenAudio(carrier, TweenEngine.MakeArgs("audioSource", elsewhere, "pitch", 0.5f, "duration", 0.5f));
            GameObject from = New("SoundFrom");
            from.AddComponent<AudioSource>().volume = 0.8f;
            TweenEngine.QuickSoundFrom(from, 0f, 1f, 0.5f);
            TweenEngine.QuickSoundTo(New("Silent"), 0f, 1f, 0.5f);
            TweenEngine.QuickSoundFrom(New("SilentFrom"), 0f, 1f, 0.5f);
            return "";
        }

        public static string SoundsAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "started":
                    {
                        TweenEngine playback = Named("Player").GetComponent<TweenEngine>();
                        AudioSource added = Named("Player").GetComponent<AudioSource>();
                        // This host makes no sounds: the clip has no length, and the table's duration stays.
                        m.Expect("a clip without a sound keeps the table's duration", 1f, playback.duration);
                        m.Expect("the source added, not playing on awake, pitch and volume set", "False 2 0.5 second",
                                 added.playOnAwake + " " + added.pitch + " " + added.volume + " " + (added.clip != null ? added.clip.name : "none"));
                        m.Expect("without a clip, or a pitch, the table's duration", "0.2 0.3",
                                 Named("NoClip").GetComponent<TweenEngine>().duration + " " + Named("NoPitch").GetComponent<TweenEngine>().duration);
                        m.Expect("sound from: the volume at once, the pitch left", "0 1", Named("SoundFrom").GetComponent<AudioSource>().volume + " " +
                                 Named("SoundFrom").GetComponent<AudioSource>().pitch);
                        m.Expect("no source: no tween", "0 0", TweenEngine.CountTweens(Named("Silent")) + " " + TweenEngine.CountTweens(Named("SilentFrom")));
                        break;
                    }
                case "ended":
                    m.Expect("the playback has not completed yet", "", TweenCallbackRecorder.Take());
                    m.Expect("the volume faded to exactly 0, the pitch kept", "0 1.5",
                             Named("Music").GetComponent<AudioSource>().volume + " " + Named("Music").GetComponent<AudioSource>().pitch);
                    m.Expect("the table's source was tweened, the object's own left", "0.5 1", Named("OtherSource").GetComponent<AudioSource>().pitch + " " +
                             Named("Carrier").GetComponent<AudioSource>().pitch);
                    m.Expect("sound from: back to its volume", 0.8f, Named("SoundFrom").GetComponent<AudioSource>().volume);
                    m.Expect("a second playback reuses the source", 1, ReusedSources());
                    m.Expect("all done, the playbacks stopped", 0, TweenEngine.CountAllTweens());
                    break;
            }
            return m.ToString();
        }

        private static int ReusedSources()
        {
            GameObject player = Named("Player");
            TweenEngine.LaunchClipPlayback(player, TweenEngine.MakeArgs("audioClip", AudioClip.Create("again", 4410, 1, 44100, false, false)));
            int sources = player.GetComponents<AudioSource>().Length;
            TweenEngine.StopTweens(player);
            return sources;
        }
    }
}
