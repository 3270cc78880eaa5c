using VezerEngine;

// Shows the part of its sprite that starts at one edge and covers a fraction of the width or the
// height, the texture cropped to match (progress bars).
[AddedAtRunTime]
public class UIFillSprite : UISprite
{
    public enum FillMode
    {
        LeftToRight,
        BottomToTop,
        RightToLeft,
        TopToBottom,
    }

    public FillMode fillMode = FillMode.LeftToRight;
    public float fillAmount = 1f;

    public FillMode GetFillMode() { return fillMode; }

    public void SetFillMode(FillMode value)
    {
        if (fillMode != value)
        {
            fillMode = value;
            changed = true;
        }
    }

    public float GetFillAmount() { return fillAmount; }

    public void SetFillAmount(float value)
    {
        float clamped = Mathf.Clamp01(value);
        if (clamped != fillAmount)
        {
            fillAmount = clamped;
            changed = true;
        }
    }

    public override void OnFill(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols)
    {
        float a = fillAmount;
        Vector2 u0 = new Vector2(outerUV.xMin, outerUV.yMin);
        Vector2 u1 = new Vector2(outerUV.xMax, outerUV.yMax);
        Vector2 d = (u1 - u0) * a;
        float x0 = 0f, y0 = 0f, x1 = 1f, y1 = -1f;
        switch (fillMode)
        {
            case FillMode.LeftToRight:
                x1 = a;
                u1.x = u0.x + d.x;
                break;
            case FillMode.BottomToTop:
                y0 = -(1f - a);
                u1.y = u0.y + d.y;
                break;
            case FillMode.RightToLeft:
                x0 = 1f - a;
                u0.x = u1.x - d.x;
                break;
            case FillMode.TopToBottom:
                y1 = -a;
                u0.y = u1.y - d.y;
                break;
        }
        AddQuad(verts, uvs, cols, x0, y0, x1, y1, u0.x, u0.y, u1.x, u1.y);
    }
}
