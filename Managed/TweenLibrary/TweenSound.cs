using System.Collections;
using VezerEngine;
using K = TweenConstants;

// Sound tweens (an audio source's volume and pitch to end values) and clip playback (one clip played
// once; the tween lasts as long as the clip plays).
public partial class TweenEngine
{
    // The table's audioSource, else the object's own; none when neither exists.
    private static AudioSource SourceOf(GameObject holder, Hashtable table)
    {
        var given = table[K.AudioSource] as AudioSource;
        if (given != null)
            return given;
        return holder.GetComponent<AudioSource>();
    }

    private void PrepareSoundTo()
    {
        vector2Slots = new Vector2[3];
        soundSource = SourceOf(gameObject, args);
        if (soundSource == null)
        {
            Debug.LogError(string.Format(K.NoAudioSourceError, gameObject.name));
            Dispose();
            return;
        }
        vector2Slots[0] = vector2Slots[1] = new Vector2(soundSource.volume, soundSource.pitch);
        float value;
        if (TryFloat(args, K.Volume, out value))
            vector2Slots[1].x = value;
        if (TryFloat(args, K.Pitch, out value))
            vector2Slots[1].y = value;
    }

    private void StepSound()
    {
        Vector2 from = vector2Slots[0], to = vector2Slots[1];
        vector2Slots[2] = new Vector2(easeFunction(from.x, to.x, progress), easeFunction(from.y, to.y, progress));
        soundSource.volume = vector2Slots[2].x;
        soundSource.pitch = vector2Slots[2].y;
        if (progress == 1f)
        {
            soundSource.volume = to.x;
            soundSource.pitch = to.y;
        }
    }

    private void PrepareClipPlayback()
    {
        soundSource = SourceOf(gameObject, args);
        if (soundSource == null)
        {
            soundSource = gameObject.AddComponent<AudioSource>();
            soundSource.playOnAwake = false;
        }
        soundSource.clip = args[K.AudioClip] as AudioClip;
        float value;
        if (TryFloat(args, K.Pitch, out value))
            soundSource.pitch = value;
        if (TryFloat(args, K.Volume, out value))
            soundSource.volume = value;
        // Without a clip, a clip that has no sound or a positive pitch the playback has no length:
        // the table's duration stays.
        AudioClip clip = soundSource.clip;
        float pitch = soundSource.pitch;
        if (clip == null || !(pitch > 0f) || !(clip.length > 0f))
        {
            Debug.LogWarning(string.Format(K.ClipDurationWarning, gameObject.name));
            return;
        }
        duration = (float)((double)clip.length / pitch);
    }

    private void StepClipPlayback()
    {
    }
}
