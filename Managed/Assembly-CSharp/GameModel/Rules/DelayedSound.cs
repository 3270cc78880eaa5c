using VezerEngine;

// Plays one sound four seconds after it starts.
public class DelayedSound : MonoBehaviour
{
    public const float Delay = 4.0f;

    private void Start()
    {
        Invoke("PlayDelayedSound", Delay);
    }

    public void PlayDelayedSound()
    {
        SoundPlayer.PlaySound(GameConstants.DelayedSoundName);
    }
}
