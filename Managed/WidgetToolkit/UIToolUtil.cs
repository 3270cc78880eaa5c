using System.Collections.Generic;
using System.Text;
using VezerEngine;

// The toolkit's helpers on scene objects: interface sounds, object paths, the inline colour codes
// of texts, finding objects and cameras, creating children and widgets, widget colliders,
// destroying in and out of play, broadcasts and switching whole trees.
public static class UIToolUtil
{
    private static AudioListener audioListener;

    public static AudioSource PlaySound(AudioClip clip) { return PlaySound(clip, 1f); }

    public static AudioSource PlaySound(AudioClip clip, float volume)
    {
        if (clip == null)
            return null;
        if (audioListener == null)
        {
            audioListener = (AudioListener)Object.FindObjectOfType(typeof(AudioListener));
            if (audioListener == null)
            {
                Camera cam = Camera.main;
                if (cam == null)
                    cam = (Camera)Object.FindObjectOfType(typeof(Camera));
                if (cam != null)
                    audioListener = cam.gameObject.AddComponent<AudioListener>();
            }
        }
        if (audioListener == null)
            return null;
        AudioSource source = audioListener.audio;
        if (source == null)
            source = audioListener.gameObject.AddComponent<AudioSource>();
        source.PlayOneShot(clip, volume);
        return source;
    }

    public static int RandomRange(int min, int max)
    {
        if (min == max)
            return min;
        return Random.Range(min, max + 1);
    }

    public static string GetHierarchy(GameObject obj)
    {
        string path = obj.name;
        for (Transform t = obj.transform.parent; t != null; t = t.parent)
            path = t.name + UIToolkitTexts.PathSeparator + path;
        return UIToolkitTexts.PathQuote + path + UIToolkitTexts.PathQuote;
    }

    public static Color ParseColor(string text, int offset)
    {
        int r = (UIMathUtil.HexDigitValue(text[offset]) << 4) | UIMathUtil.HexDigitValue(text[offset + 1]);
        int g = (UIMathUtil.HexDigitValue(text[offset + 2]) << 4) | UIMathUtil.HexDigitValue(text[offset + 3]);
        int b = (UIMathUtil.HexDigitValue(text[offset + 4]) << 4) | UIMathUtil.HexDigitValue(text[offset + 5]);
        return new Color(r * UIMathUtil.ByteToUnit, g * UIMathUtil.ByteToUnit, b * UIMathUtil.ByteToUnit, 1f);
    }

    public static string EncodeColor(Color c)
    {
        return ((UIMathUtil.ColorToInt(c) >> 8) & 0xFFFFFF).ToString(UIToolkitTexts.HexColourFormat);
    }

    private static bool IsHexDigit(char ch)
    {
        return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
    }

    // The length of the colour code at a "[" (0 when there is none); pushes or pops a colour of
    // the list when one is given. A push needs six hexadecimal digits, so "[friend]" stays text.
    public static int ParseSymbol(string text, int index, List<Color> colors)
    {
        int length = text.Length;
        if (index + 2 >= length)
            return 0;
        if (text[index + 1] == '-')
        {
            if (text[index + 2] != ']')
                return 0;
            if (colors != null && colors.Count > 1)
                colors.RemoveAt(colors.Count - 1);
            return 3;
        }
        if (index + 7 < length && text[index + 7] == ']')
        {
            for (int i = index + 1; i < index + 7; ++i)
                if (!IsHexDigit(text[i]))
                    return 0;
            if (colors != null)
            {
                Color c = ParseColor(text, index + 1);
                c.a = colors[colors.Count - 1].a;
                colors.Add(c);
            }
            return 8;
        }
        return 0;
    }

    public static string StripSymbols(string text)
    {
        if (text == null)
            return null;
        text = text.Replace(UIToolkitTexts.EscapedLineBreak, UIToolkitTexts.LineBreak);
        for (int i = 0; i < text.Length;)
        {
            if (text[i] == '[')
            {
                int n = ParseSymbol(text, i, null);
                if (n > 0)
                {
                    text = text.Remove(i, n);
                    continue;
                }
            }
            ++i;
        }
        return text;
    }

    public static T[] FindActive<T>() where T : Component
    {
        Object[] found = Object.FindSceneObjectsOfType(typeof(T));
        var typed = new T[found.Length];
        for (int i = 0; i < found.Length; ++i)
            typed[i] = found[i] as T;
        return typed;
    }

    public static Camera FindCameraForLayer(int layer)
    {
        int mask = 1 << (layer & 31);
        foreach (Camera cam in FindActive<Camera>())
            if (cam != null && (cam.cullingMask & mask) != 0)
                return cam;
        return null;
    }

    public static BoxCollider AddWidgetCollider(GameObject go)
    {
        if (go == null)
            return null;
        Collider existing = go.GetComponent<Collider>();
        BoxCollider box = existing as BoxCollider;
        if (box == null)
        {
            if (existing != null)
            {
                if (Application.isPlaying)
                    Object.Destroy(existing);
                else
                    Object.DestroyImmediate(existing);
            }
            box = go.AddComponent<BoxCollider>();
        }
        int depth = CalculateNextDepth(go);
        Bounds b = UIMathUtil.CalculateRelativeWidgetBounds(go.transform);
        box.isTrigger = true;
        box.center = b.center + new Vector3(0f, 0f, -depth * 0.25f);
        box.size = new Vector3(b.size.x, b.size.y, 0f);
        return box;
    }

    public static void ReplaceFont(UITextFont before, UITextFont after)
    {
        foreach (UILabel label in FindActive<UILabel>())
            if (label != null && label.GetFont() == before)
                label.SetFont(after);
    }

    public static string GetTypeName<T>()
    {
        string name = typeof(T).ToString();
        if (name.StartsWith(UIToolkitTexts.TypeNamePrefix))
            return name.Substring(UIToolkitTexts.TypeNamePrefix.Length);
        if (name.StartsWith(UIToolkitTexts.EngineNamespacePrefix))
            return name.Substring(UIToolkitTexts.EngineNamespacePrefix.Length);
        return name;
    }

    private static void Adopt(GameObject child, GameObject parent)
    {
        Transform t = child.transform;
        t.parent = parent.transform;
        t.localPosition = Vector3.zero;
        t.localRotation = Quaternion.identity;
        t.localScale = Vector3.one;
        child.layer = parent.layer;
    }

    public static GameObject AddChild(GameObject parent)
    {
        var go = new GameObject();
        if (parent != null)
            Adopt(go, parent);
        return go;
    }

    public static GameObject AddChild(GameObject parent, GameObject prefab)
    {
        GameObject go = Object.Instantiate(prefab) as GameObject;
        if (go != null && parent != null)
            Adopt(go, parent);
        return go;
    }

    public static T AddChild<T>(GameObject parent) where T : Component
    {
        GameObject go = AddChild(parent);
        go.name = GetTypeName<T>();
        return go.AddComponent<T>();
    }

    public static int CalculateNextDepth(GameObject go)
    {
        UIWidget[] widgets = go.GetComponentsInChildren<UIWidget>();
        if (widgets.Length == 0)
            return 0;
        int depth = int.MinValue;
        foreach (UIWidget w in widgets)
            depth = Mathf.Max(depth, w.depth);
        return depth + 1;
    }

    public static T AddWidget<T>(GameObject parent) where T : UIWidget
    {
        int depth = CalculateNextDepth(parent);
        T w = AddChild<T>(parent);
        w.SetDepth(depth);
        Transform t = w.CachedTransform;
        t.localPosition = Vector3.zero;
        t.localRotation = Quaternion.identity;
        t.localScale = new Vector3(100f, 100f, 1f);
        w.gameObject.layer = parent.layer;
        return w;
    }

    // Every sprite drawing from the one atlas draws from the other, and so does every label's font.
    public static void ReplaceAtlas(UISpriteSheet before, UISpriteSheet after)
    {
        foreach (UISprite sprite in FindActive<UISprite>())
            if (sprite != null && sprite.GetAtlas() == before)
                sprite.SetAtlas(after);
        foreach (UILabel label in FindActive<UILabel>())
        {
            UITextFont font = label != null ? label.GetFont() : null;
            if (font != null && font.GetAtlas() == before)
                font.SetAtlas(after);
        }
    }

    // A plain sprite, or a sliced one when the sprite has borders (its inner rectangle is not its
    // outer one).
    public static UISprite AddSprite(GameObject parent, UISpriteSheet atlas, string spriteName)
    {
        UISpriteSheet.Entry entry = atlas != null ? atlas.GetSprite(spriteName) : null;
        UISprite sprite = entry == null || entry.inner == entry.outer ? AddWidget<UISprite>(parent) : AddWidget<UINineSliceSprite>(parent);
        sprite.SetAtlas(atlas);
        sprite.SetSpriteName(spriteName);
        return sprite;
    }

    public static T FindInParents<T>(GameObject go) where T : Component
    {
        if (go == null)
            return null;
        for (Transform t = go.transform; t != null; t = t.parent)
        {
            T found = t.GetComponent<T>();
            if (found != null)
                return found;
        }
        return null;
    }

    public static void Destroy(Object obj)
    {
        if (obj == null)
            return;
        if (Application.isPlaying)
            Object.Destroy(obj);
        else
            Object.DestroyImmediate(obj);
    }

    public static void DestroyImmediate(Object obj)
    {
        if (obj == null)
            return;
        if (Application.isEditor)
            Object.DestroyImmediate(obj);
        else
            Object.Destroy(obj);
    }

    public static void Broadcast(string message)
    {
        foreach (Object o in Object.FindObjectsOfType(typeof(GameObject)))
            ((GameObject)o).SendMessage(message, SendMessageOptions.DontRequireReceiver);
    }

    public static void Broadcast(string message, object argument)
    {
        foreach (Object o in Object.FindObjectsOfType(typeof(GameObject)))
            ((GameObject)o).SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    public static bool IsChild(Transform parent, Transform child)
    {
        if (parent == null || child == null)
            return false;
        for (; child != null; child = child.parent)
            if (child == parent)
                return true;
        return false;
    }

    public static void SetActive(GameObject go, bool state)
    {
        if (state)
            ActivateTree(go.transform);
        else
            DeactivateTree(go.transform);
    }

    private static void ActivateTree(Transform t)
    {
        t.gameObject.active = true;
        int n = t.childCount;
        for (int i = 0; i < n; ++i)
            ActivateTree(t.GetChild(i));
    }

    private static void DeactivateTree(Transform t)
    {
        int n = t.childCount;
        for (int i = 0; i < n; ++i)
            DeactivateTree(t.GetChild(i));
        t.gameObject.active = false;
    }
}
