using VezerEngine;

// Halves what its game object's audio source plays, block by block on the mixer.
public class HalvedSound : MonoBehaviour
{
    void OnAudioFilterRead(float[] data, int channels)
    {
        for (int i = 0; i < data.Length; ++i)
            data[i] *= 0.5f;
    }
}
