using System;
using System.Collections.Generic;
using VezerEngine;

// Animates a sprite by switching its name through the atlas's sprites that begin with a prefix,
// sorted, at a fixed frame rate; looping or stopping on the last frame.
[AddedAtRunTime]
public class UIFlipbook : MonoBehaviour
{
    public string namePrefix = "";
    public UISprite targetSprite;
    public List<string> frameNames = new List<string>();
    public bool loop = true;
    public int framesPerSecond = 30;
    private float frameTime;
    private int frameIndex;

    public string GetNamePrefix() { return namePrefix; }

    public void SetNamePrefix(string value)
    {
        if (string.Equals(namePrefix, value, StringComparison.Ordinal))
            return;
        namePrefix = value;
        RebuildFrameList();
    }

    public int GetFramesPerSecond() { return framesPerSecond; }

    public void SetFramesPerSecond(int value) { framesPerSecond = value; }

    public int GetFrameIndex() { return frameIndex; }

    private void Start() { RebuildFrameList(); }

    private void Update()
    {
        if (frameNames.Count <= 1 || !Application.isPlaying)
            return;
        frameTime += Time.deltaTime;
        float rate = framesPerSecond > 0 ? 1f / framesPerSecond : 0f;
        if (!(rate < frameTime))
            return;
        frameTime = rate > 0f ? frameTime - rate : 0f;
        if (++frameIndex >= frameNames.Count)
            frameIndex = loop ? 0 : frameNames.Count - 1;
        if (targetSprite != null)
        {
            targetSprite.SetSpriteName(frameNames[frameIndex]);
            targetSprite.MakePixelPerfect();
        }
    }

    public void RebuildFrameList()
    {
        if (targetSprite == null)
            targetSprite = GetComponent<UISprite>();
        frameNames.Clear();
        UISpriteSheet atlas = targetSprite != null ? targetSprite.GetAtlas() : null;
        if (atlas != null)
            foreach (UISpriteSheet.Entry e in atlas.GetSprites())
                if (e != null && (string.IsNullOrEmpty(namePrefix) || (e.name != null && e.name.StartsWith(namePrefix))))
                    frameNames.Add(e.name);
        frameNames.Sort();
    }
}
