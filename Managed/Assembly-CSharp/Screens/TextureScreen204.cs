using System.Collections;
using System.Collections.Generic;
using VezerEngine;

// The place backdrop switcher: when the wanted backdrop changes, tiles cover the screen one by one,
// the backdrop prefab is swapped, and the tiles go again one by one. The menu shows the default
// backdrop; a game shows the current place's picture. Emptying currentBackdropName makes the next
// frame swap again.
public class TextureScreen204 : MonoBehaviour
{
    public const float TilePitch = 96f;
    public const float TileDepth = -6.8f;
    public const float TileSeconds = 0.009f;
    public const float SpriteScaleFactor = 3f;
    public const int WideTiles = 69;
    public const int WideColumns = 10;
    public const int NarrowTiles = 35;
    public const int NarrowColumns = 5;
    private static readonly Vector3 s_WideOrigin = new Vector3(-384f, 325f, 0f);
    private static readonly Vector3 s_NarrowOrigin = new Vector3(-192f, 325f, 0f);
    private static readonly Vector3 s_TileScale = new Vector3(101f, 101f, 1f);
    private static readonly Vector3 s_BackdropPosition = new Vector3(0f, -35f, 10f);

    public static string currentBackdropName = ScreenTexts.DefaultBackdrop;

    public GameObject backdrop;
    public GameObject tilePrefab;
    // The interface's atlas, whose sampling follows the screen (the backdrops have their own).
    public UISpriteSheet interfaceAtlas;

    private static GameObject Holder
    {
        get { return SceneObjectRegistry.Lookup(ScreenTexts.BackdropHolderObject); }
    }

    public void Start()
    {
        currentBackdropName = ScreenTexts.DefaultBackdrop;
        GameObject holder = Holder;
        Transform child = holder != null ? holder.transform.Find(ScreenTexts.BackdropChild) : null;
        backdrop = child != null ? child.gameObject : null;
        PrepareBackdrop();
    }

    // The backdrop wanted now: the default one at the main menu, else the current place's picture.
    public static string WantedBackdrop()
    {
        GameHub hub = GameHub.instance;
        if (hub == null || hub.atMainMenu)
            return ScreenTexts.DefaultBackdrop;
        Place place = ContentRegistry.instance != null ? ContentRegistry.instance.FindByName(hub.currentPlaceName) : null;
        return place != null ? place.pictureName : ScreenTexts.DefaultBackdrop;
    }

    public void Update()
    {
        if (Screen.width != sampledWidth || Screen.height != sampledHeight)
            ApplySampling();
        string wanted = WantedBackdrop();
        if (wanted == currentBackdropName)
            return;
        currentBackdropName = wanted;
        StartCoroutine(SwapRoutine());
    }

    // Wide screens (width over height above 1.2) take ten columns.
    public static bool IsWide()
    {
        return IsWide(Screen.width, Screen.height);
    }

    public static bool IsWide(int width, int height)
    {
        return height > 0 && (float)width / height > ScreenTexts.WideAspect;
    }

    public void PrepareBackdrop()
    {
        Transform child = backdrop != null ? backdrop.transform.Find(ScreenTexts.BackdropSpriteChild) : null;
        UISprite sprite = child != null ? child.GetComponent<UISprite>() : null;
        if (sprite == null)
            return;
        sprite.MakePixelPerfect();
        sprite.transform.localScale = sprite.transform.localScale * SpriteScaleFactor;
        ApplySampling();
    }

    // The screen size the sampling was chosen for; a resize chooses again.
    private int sampledWidth = -1, sampledHeight = -1;

    private void ApplySampling()
    {
        sampledWidth = Screen.width;
        sampledHeight = Screen.height;
        Transform child = backdrop != null ? backdrop.transform.Find(ScreenTexts.BackdropSpriteChild) : null;
        UISprite sprite = child != null ? child.GetComponent<UISprite>() : null;
        if (sprite == null)
            return;
        float perUnit = ScreenPixelsPerUnit(sprite.gameObject, Screen.width, Screen.height);
        Texture picture = sprite.GetMainTexture();
        if (picture != null)
            picture.filterMode = PictureSamplingFor(perUnit * SpriteScaleFactor);
        Texture atlas = interfaceAtlas != null ? interfaceAtlas.GetTexture() : null;
        if (atlas != null)
            atlas.filterMode = SamplingFor(perUnit);
    }

    // The smallest texts are 12 units high, drawn from the atlas's 16-pixel font: one pixel of their
    // glyphs is three quarters of a unit.
    public const float SmallestGlyphPixelUnits = 12f / 16f;

    // The interface's atlas, the font's glyphs in it: point sampling keeps the pixel art sharp while
    // every glyph pixel covers a screen pixel or more. Where the smallest texts' pixels cover less (a
    // small screen), point sampling drops whole glyph strokes ("free" read "tree"), and so does plain
    // filtering once they cover half a pixel: there the atlas is sampled from its mip chain, blending
    // the two nearest levels.
    public static FilterMode SamplingFor(float screenPixelsPerUnit)
    {
        return screenPixelsPerUnit * SmallestGlyphPixelUnits >= 1f ? FilterMode.Point : FilterMode.Trilinear;
    }

    // Screen pixels a backdrop pixel covers from which it is point-sampled. Point sampling draws each
    // picture pixel over a whole number of screen pixels, one more or less from pixel to pixel; from
    // two up that unevenness stays small, below it the picture is filtered. The pictures are always
    // magnified: their texture has no mip chain, and is not the interface's atlas, whose filtering
    // for the small texts would soften them.
    public const float PicturePointFrom = 2f;

    public static FilterMode PictureSamplingFor(float screenPixelsPerPicturePixel)
    {
        return screenPixelsPerPicturePixel >= PicturePointFrom ? FilterMode.Point : FilterMode.Bilinear;
    }

    // Screen pixels per local unit of the interface root above the object, on a screen of the size
    // fitted as the camera fits it (1 without a root).
    public static float ScreenPixelsPerUnit(GameObject inside, int width, int height)
    {
        UIScreenRoot root = UIToolUtil.FindInParents<UIScreenRoot>(inside);
        if (root == null || root.manualHeight <= 0 || height <= 0)
            return 1f;
        return height / (root.manualHeight * ScreenFit.SizeForScreen(1f, width, height));
    }

    private IEnumerator SwapRoutine()
    {
        GameHub hub = GameHub.instance;
        SetMenuAvailable(false);
        if (hub != null && !hub.atMainMenu)
            SoundPlayer.PlayPlaceMusicIfIdle();
        bool wide = IsWide();
        int count = wide ? WideTiles : NarrowTiles;
        int columns = wide ? WideColumns : NarrowColumns;
        Vector3 origin = wide ? s_WideOrigin : s_NarrowOrigin;
        var tiles = new Queue<GameObject>();
        for (int i = 0; i < count; ++i)
        {
            if (tilePrefab != null)
            {
                var tile = (GameObject)Instantiate(tilePrefab, origin, transform.rotation);
                tile.transform.parent = transform;
                tile.transform.localPosition = origin + new Vector3((i % columns) * TilePitch, (i / columns) * -TilePitch, TileDepth);
                tile.transform.localScale = s_TileScale;
                // The level's tile is an inactive template: its copies are shown here.
                tile.SetActive(true);
                tiles.Enqueue(tile);
            }
            yield return new WaitForSeconds(TileSeconds);
        }
        if (hub != null)
            hub.SendMessage(ScreenTexts.BackdropMessage, SendMessageOptions.DontRequireReceiver);
        SwapBackdrop();
        for (int j = 0; j < count; ++j)
        {
            if (tiles.Count > 0)
            {
                GameObject tile = tiles.Dequeue();
                if (tile != null)
                    Destroy(tile);
            }
            yield return new WaitForSeconds(TileSeconds);
        }
        SetMenuAvailable(true);
    }

    // Panels take no input while the screen is covered.
    private static void SetMenuAvailable(bool available)
    {
        if (PanelController.instance != null)
            PanelController.instance.SetMenuAvailable(available);
    }

    private void SwapBackdrop()
    {
        if (backdrop != null)
            Destroy(backdrop);
        backdrop = null;
        string path = ScreenTexts.BackdropResourcePrefix + currentBackdropName;
        var prefab = Resources.Load(path, typeof(GameObject)) as GameObject;
        GameObject holder = Holder;
        if (prefab == null)
            Debug.LogError("TextureScreen204: there is no backdrop " + path);
        else
        {
            backdrop = (GameObject)Instantiate(prefab);
            if (holder != null)
                backdrop.transform.parent = holder.transform;
            backdrop.transform.localScale = Vector3.one;
            backdrop.transform.localPosition = s_BackdropPosition;
            PrepareBackdrop();
        }
        Resources.UnloadUnusedAssets();
    }
}
