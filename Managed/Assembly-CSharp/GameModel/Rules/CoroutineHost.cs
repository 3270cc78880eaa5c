using System.Collections;
using VezerEngine;

// Plays its object's idle animation: after half a second, a quarter second of one pose and four
// seconds of the other, for as long as it lives.
public class CoroutineHost : MonoBehaviour
{
    public UIFlipbook flipbook;
    public UISprite sprite;

    private void Start()
    {
        flipbook = GetComponent<UIFlipbook>();
        sprite = GetComponent<UISprite>();
        StartCoroutine(IdleRoutine());
    }

    private IEnumerator IdleRoutine()
    {
        yield return new WaitForSeconds(0.5f);
        while (true)
        {
            if (flipbook != null)
            {
                flipbook.loop = true;
                flipbook.SetNamePrefix(GameConstants.IdleAnimA);
            }
            if (sprite != null)
            {
                sprite.SetSpriteName(GameConstants.IdleAnimA);
                sprite.MakePixelPerfect();
            }
            yield return new WaitForSeconds(0.25f);
            if (flipbook != null)
                flipbook.SetNamePrefix(GameConstants.IdleAnimB);
            if (sprite != null)
            {
                sprite.SetSpriteName(GameConstants.IdleSpriteB);
                sprite.MakePixelPerfect();
            }
            yield return new WaitForSeconds(4.0f);
        }
    }
}
