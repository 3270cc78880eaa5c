// Plays its object's click sound at the sound player's effect volume.
using VezerEngine;

public class ClickSoundVolume : MonoBehaviour
{
    public UIClickSound clickSound;

    public void Awake()
    {
        clickSound = GetComponent<UIClickSound>();
    }

    public void Start()
    {
        if (clickSound != null)
            clickSound.soundVolume = SoundPlayer.Instance.soundVolume;
    }
}
