using System.Collections;
using VezerEngine;
using K = TweenConstants;

// The colour tween: the colour of the object's colour holder (its GUI texture, its GUI text's
// material, its renderer's own material or its light, the first it has) to an end colour.
public partial class TweenEngine
{
    // The GUI text's material; a GUI text without one holds no colour.
    private static Material TextMaterial(GameObject holder)
    {
        GUIText text = holder.GetComponent<GUIText>();
        return text != null ? text.material : null;
    }

    // The renderer's own material; a renderer without a material holds no colour.
    private static Material RendererMaterial(GameObject holder)
    {
        Renderer renderer = holder.renderer;
        return renderer != null ? renderer.material : null;
    }

    // The holder's colour; false (and clear) for an object without one.
    public static bool TryGetHolderColor(GameObject holder, out Color color)
    {
        GUITexture cover = holder.GetComponent<GUITexture>();
        if (cover != null)
        {
            color = cover.color;
            return true;
        }
        Material textMaterial = TextMaterial(holder);
        if (textMaterial != null)
        {
            color = textMaterial.color;
            return true;
        }
        Material material = RendererMaterial(holder);
        if (material != null)
        {
            color = material.color;
            return true;
        }
        Light light = holder.light;
        if (light != null)
        {
            color = light.color;
            return true;
        }
        color = new Color(0f, 0f, 0f, 0f);
        return false;
    }

    public static void SetHolderColor(GameObject holder, Color color)
    {
        GUITexture cover = holder.GetComponent<GUITexture>();
        if (cover != null)
        {
            cover.color = color;
            return;
        }
        Material textMaterial = TextMaterial(holder);
        if (textMaterial != null)
        {
            textMaterial.color = color;
            return;
        }
        Material material = RendererMaterial(holder);
        if (material != null)
        {
            material.color = color;
            return;
        }
        Light light = holder.light;
        if (light != null)
            light.color = color;
    }

    // Each of r, g, b, a that the table holds replaces that channel.
    private static Color ReplaceChannels(Hashtable table, Color color)
    {
        float channel;
        if (TryFloat(table, K.R, out channel))
            color.r = channel;
        if (TryFloat(table, K.G, out channel))
            color.g = channel;
        if (TryFloat(table, K.B, out channel))
            color.b = channel;
        if (TryFloat(table, K.A, out channel))
            color.a = channel;
        return color;
    }

    private void PrepareColorTo()
    {
        colorSlots = new Color[3];
        TryGetHolderColor(gameObject, out colorSlots[0]);
        colorSlots[1] = colorSlots[0];
        object end = args[K.Color];
        colorSlots[1] = end is Color ? (Color)end : ReplaceChannels(args, colorSlots[1]);
        float alpha;
        if (TryFloat(args, K.Amount, out alpha) || TryFloat(args, K.Alpha, out alpha))
            colorSlots[1].a = alpha;
    }

    private Color EaseColor(Color start, Color end)
    {
        return new Color(easeFunction(start.r, end.r, progress), easeFunction(start.g, end.g, progress), easeFunction(start.b, end.b, progress),
                         easeFunction(start.a, end.a, progress));
    }

    private void StepColor()
    {
        colorSlots[2] = EaseColor(colorSlots[0], colorSlots[1]);
        SetHolderColor(gameObject, colorSlots[2]);
        if (progress == 1f)
            SetHolderColor(gameObject, colorSlots[1]);
    }
}
