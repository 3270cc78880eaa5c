using System.Collections;
using System.Collections.Generic;
using VezerEngine;

// The ending scene: fades in, parades one figure of every distinct character look across the
// screen, cycles a widget through a list of colours, and after the scene's length fades out and
// loads the first level. A tap or Escape, once the scene has shown a moment, ends it sooner: a
// short fade out, then the first level.
public class MusicScreen202 : MonoBehaviour
{
    public const float StartColourTime = -12f;
    public const float ColourSeconds = 12f;
    public const float ColourBlendPerSecond = 5f;
    public const float FigureSpacing = 1.2f;
    public const float SpecialFigureShift = 4f;
    public const float FigureScale = 3f;
    public const float ParadeExtraTravel = 5f;
    public const float ParadeSeconds = 150f;
    public const float FadeInSeconds = 2f;
    public const float SceneSeconds = 155f;
    public const float FadeOutSeconds = 5f;
    public const int FirstLevel = 0;
    // A tap this soon after the load is taken for the one that led here and skips nothing.
    public const float SkipAfterSeconds = 1f;
    public const float SkipFadeSeconds = 1f;

    // Raised once when the player skips the ending.
    public static event System.Action skipped;
    public bool ending;

    public GameObject figurePrefab;
    public GameObject parade;
    public List<Color> colourList = new List<Color>();
    public UIWidget tintWidget;
    public int colourIndex;
    public float colourTime;

    // Ascending base level, equal levels in the registry's order; made once.
    private static System.Comparison<KeyValuePair<int, Character>> s_ByBaseLevel;

    public void Start()
    {
        AudioSource source = GetComponent<AudioSource>();
        if (source != null)
            source.volume = PlayerPrefs.GetFloat(SoundPlayer.MusicVolumeKey, 1.0f);
        colourTime = StartColourTime;
        ScreenFadeTexture.Install(Color.black);
        TweenEngine.QuickTween(1.0f, FadeInSeconds);
        int figures = BuildParade();
        if (parade != null)
            TweenEngine.LaunchSimpleTweenA(parade, TweenEngine.MakeArgs(TweenConstants.X, (double)(-figures * FigureSpacing - ParadeExtraTravel),
                                                                        TweenConstants.Duration, (double)ParadeSeconds,
                                                                        TweenConstants.Easing, TweenEngine.Ease.Linear));
        StartCoroutine(EndingRoutine());
    }

    // One figure per distinct sprite base, lowest base level first; the number of figures.
    private int BuildParade()
    {
        ContentRegistry registry = ContentRegistry.instance;
        if (registry == null || figurePrefab == null || parade == null)
            return 0;
        if (s_ByBaseLevel == null)
            s_ByBaseLevel = (a, b) => a.Value.level != b.Value.level ? a.Value.level.CompareTo(b.Value.level) : a.Key.CompareTo(b.Key);
        var sorted = new List<KeyValuePair<int, Character>>();
        foreach (Character template in registry.characterTemplates)
            if (template != null)
                sorted.Add(new KeyValuePair<int, Character>(sorted.Count, template));
        sorted.Sort(s_ByBaseLevel);
        var seen = new List<string>();
        int n = 0;
        foreach (KeyValuePair<int, Character> entry in sorted)
        {
            Character c = entry.Value;
            if (seen.Contains(c.spritePrefix))
                continue;
            seen.Add(c.spritePrefix);
            Vector3 at = figurePrefab.transform.position + new Vector3(1f, 0f, 0f) * (n * FigureSpacing);
            var figure = (GameObject)Instantiate(figurePrefab, at, figurePrefab.transform.rotation);
            if (c.spritePrefix == ScreenTexts.SpecialFigureName)
                figure.transform.Translate(SpecialFigureShift, 0f, 0f);
            figure.transform.parent = parade.transform;
            figure.transform.localScale = new Vector3(FigureScale, FigureScale, FigureScale);
            DressFigure(figure, c);
            ++n;
        }
        return n;
    }

    private static void DressFigure(GameObject figure, Character c)
    {
        Transform spriteChild = figure.transform.Find(ScreenTexts.FigureSpriteChild);
        UISprite sprite = spriteChild != null ? spriteChild.GetComponent<UISprite>() : null;
        if (sprite != null)
        {
            Transform own = c.transform.Find(ScreenTexts.FigureSpriteChild);
            UISprite ownSprite = own != null ? own.GetComponent<UISprite>() : null;
            if (ownSprite != null)
                sprite.SetAtlas(ownSprite.GetAtlas());
            sprite.SetSpriteName(c.spritePrefix + ScreenTexts.PortraitSuffix);
            sprite.MakePixelPerfect();
        }
        UIFlipbook flipbook = spriteChild != null ? spriteChild.GetComponent<UIFlipbook>() : null;
        if (flipbook == null)
            flipbook = figure.GetComponentInChildren<UIFlipbook>();
        if (flipbook != null)
            flipbook.SetNamePrefix(c.spritePrefix + ScreenTexts.AnimationSuffix);
    }

    private IEnumerator EndingRoutine()
    {
        yield return new WaitForSeconds(SceneSeconds);
        yield return StartCoroutine(FadeOutAndLoad(FadeOutSeconds));
    }

    private IEnumerator FadeOutAndLoad(float seconds)
    {
        ending = true;
        ScreenFadeTexture.Install(Color.black);
        TweenEngine.QuickScreenFadeTo(1.0f, seconds);
        yield return new WaitForSeconds(seconds);
        LevelLoader.Load(FirstLevel);
    }

    public static bool SkipAsked()
    {
        if (Input.GetKeyDown(KeyCode.Escape) || Input.GetMouseButtonDown(0))
            return true;
        for (int i = 0; i < Input.touchCount; ++i)
            if (Input.GetTouch(i).phase == TouchPhase.Began)
                return true;
        return false;
    }

    // Ends the scene now, unless it already ends.
    public void Skip()
    {
        if (ending)
            return;
        StopAllCoroutines();
        if (skipped != null)
            skipped();
        StartCoroutine(FadeOutAndLoad(SkipFadeSeconds));
    }

    // An empty colour list tints nothing.
    public void Update()
    {
        if (!ending && Time.timeSinceLevelLoad >= SkipAfterSeconds && SkipAsked())
            Skip();
        colourTime += Time.deltaTime;
        int count = colourList != null ? colourList.Count : 0;
        if (count == 0)
            return;
        colourIndex = ((colourIndex % count) + count) % count;
        if (tintWidget != null)
            tintWidget.SetColor(Color.Lerp(colourList[colourIndex], colourList[(colourIndex + 1) % count], colourTime * ColourBlendPerSecond));
        if (colourTime > ColourSeconds)
        {
            colourTime = 0f;
            colourIndex = (colourIndex + 1) % count;
        }
    }
}
