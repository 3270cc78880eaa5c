using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Audio as scripts use it; answers are values joined with ",", "exception type|message" for a
    // raised exception.
    public static class AudioCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        private static float[] Sine(int frames, float frequency, int rate, float amplitude)
        {
            float[] data = new float[frames];
            for (int i = 0; i < frames; ++i)
                data[i] = amplitude * (float)Math.Sin(2.0 * Math.PI * frequency * i / rate);
            return data;
        }

        // The reverb zone's and the filters' properties as scripts see them: whole-number delays,
        // clamped zone values, unclamped filter values, a feedback that is always 0, and a removed
        // component's refusal.
        public static string ZoneAndFilterMembers()
        {
            StringBuilder text = new StringBuilder();
            GameObject holder = new GameObject("Effects");
            AudioReverbZone zone = holder.AddComponent<AudioReverbZone>();
            text.Append(zone.reverbPreset + "," + zone.room + "," + zone.decayTime + "," + zone.minDistance + "," + zone.maxDistance + ";");
            zone.reflectionsDelay = 0.02f;
            zone.reverbDelay = 0.04f;
            zone.HFReference = 500f;
            zone.room = -20000;
            zone.minDistance = 20f;
            text.Append(zone.reflectionsDelay + "," + zone.reverbDelay + "," + zone.HFReference + "," + zone.room + "," + zone.maxDistance + ";");
            zone.reverbPreset = AudioReverbPreset.Room;
            text.Append(zone.reverbPreset + "," + zone.room + "," + zone.decayTime + ";");
            holder.AddComponent<AudioSource>();
            AudioEchoFilter echo = holder.AddComponent<AudioEchoFilter>();
            echo.delay = 250.7f;
            text.Append(echo.delay + ",");
            echo.delay = -5f;
            text.Append(echo.delay + ",");
            echo.wetMix = 3f;
            text.Append(echo.wetMix + ";");
            AudioChorusFilter chorus = holder.AddComponent<AudioChorusFilter>();
            chorus.feedback = 0.7f;
            chorus.rate = 25f;
            text.Append(chorus.feedback + "," + chorus.rate + ";");
            AudioLowPassFilter lowPass = holder.AddComponent<AudioLowPassFilter>();
            lowPass.cutoffFrequency = 1200f;
            lowPass.lowpassResonaceQ = 2f;
            AudioHighPassFilter highPass = holder.AddComponent<AudioHighPassFilter>();
            highPass.highpassResonaceQ = 3f;
            AudioDistortionFilter distortion = holder.AddComponent<AudioDistortionFilter>();
            distortion.distortionLevel = 0.25f;
            text.Append(lowPass.cutoffFrequency + "," + lowPass.lowpassResonaceQ + "," + highPass.highpassResonaceQ + "," + distortion.distortionLevel + ";");
            AudioReverbFilter reverb = holder.AddComponent<AudioReverbFilter>();
            text.Append(reverb.reverbPreset + "," + reverb.roomRolloff + ",");
            reverb.reverbPreset = AudioReverbPreset.PaddedCell;
            reverb.room = -500f;
            text.Append(reverb.roomHF + "," + reverb.decayTime + "," + reverb.room + ";");
            Object.DestroyImmediate(zone);
            text.Append(Try(() => { zone.room = 1; return "set"; }));
            Object.DestroyImmediate(holder);
            return text.ToString();
        }

        // The members the game uses, their clamps and refusals.
        public static string SourceMembers()
        {
            StringBuilder text = new StringBuilder();
            AudioClip clip = AudioClip.Create("beep", 22050, 1, 44100, false, false);
            clip.SetData(Sine(22050, 440f, 44100, 0.5f), 0);
            text.Append(clip.length + "," + clip.samples + "," + clip.channels + "," + clip.frequency + "," + clip.isReadyToPlay + ";");
            GameObject holder = new GameObject("Speaker");
            AudioSource source = holder.AddComponent<AudioSource>();
            text.Append(source.playOnAwake + "," + source.volume + "," + source.pitch + ";");
            source.clip = clip;
            source.volume = 3f;
            source.pitch = 0.5f;
            source.pitch = float.PositiveInfinity;
            source.pitch = float.NaN;
            source.loop = true;
            source.playOnAwake = false;
            text.Append((source.clip == clip) + "," + source.volume + "," + source.pitch + "," + source.loop + "," + source.playOnAwake + ";");
            source.Play();
            text.Append(source.isPlaying + ",");
            source.PlayOneShot(null);
            source.PlayOneShot(clip, 0.5f);
            source.Stop();
            text.Append(source.isPlaying + "," + source.minVolume + ";");
            source.spread = 720f;
            source.panLevel = -1f;
            source.rolloffMode = AudioRolloffMode.Linear;
            text.Append(source.spread + "," + source.panLevel + "," + source.rolloffMode + ";");
            AudioListener.volume = 0.5f;
            text.Append(AudioListener.volume + "," + AudioListener.pause + "," + (AudioSettings.dspTime >= 0.0) + ";");
            int length, count;
            AudioSettings.GetDSPBufferSize(out length, out count);
            text.Append(length + "," + count + ";");
            float[] back = new float[4];
            clip.GetData(back, 100);
            text.Append((Math.Abs(back[0] - 0.5f * (float)Math.Sin(2.0 * Math.PI * 440.0 * 100 / 44100)) < 1e-4) + ";");
            text.Append(Try(() => { AudioClip.Create(null, 10, 1, 44100, false, false); return "made"; }) + ";");
            AudioSource dead = new GameObject("Dead").AddComponent<AudioSource>();
            Object.DestroyImmediate(dead);
            text.Append(Try(() => dead.volume.ToString()));
            Object.DestroyImmediate(holder);
            AudioListener.volume = 1f;
            return text.ToString();
        }

        // A streamed clip read from its reader callback; the set-position callback sees the start.
        public static int s_Positions;

        public static string PlayReaderClip()
        {
            int phase = 0;
            AudioClip clip = AudioClip.Create("reader", 44100 * 4, 1, 44100, false, true, delegate(float[] data) {
                for (int i = 0; i < data.Length; ++i, ++phase)
                    data[i] = 0.5f * (float)Math.Sin(2.0 * Math.PI * 1000.0 * phase / 44100);
            }, delegate(int position) { ++s_Positions; phase = position; });
            GameObject holder = new GameObject("Reader");
            AudioSource source = holder.AddComponent<AudioSource>();
            source.clip = clip;
            source.Play();
            return clip.length + "," + source.isPlaying;
        }

        public static void Clear()
        {
            foreach (string name in new string[] { "Reader", "One shot audio" })
            {
                GameObject found = GameObject.Find(name);
                if (found != null)
                    Object.DestroyImmediate(found);
            }
        }

        // A clip with a filter script on its object; the script halves the samples or throws.
    }

    // Filter scripts: one halves the samples, one throws after clearing them.
    public class HalvingAudioFilter : MonoBehaviour
    {
        public static int s_Channels;

        void OnAudioFilterRead(float[] data, int channels)
        {
            s_Channels = channels;
            for (int i = 0; i < data.Length; ++i)
                data[i] *= 0.5f;
        }
    }

    public class ThrowingAudioFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; ++i)
                data[i] = 0f;
            throw new InvalidOperationException("filter failed");
        }
    }
}
