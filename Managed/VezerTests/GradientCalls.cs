using System;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Gradients as scripts build and sample them.
    public static class GradientCalls
    {
        private static string Bytes(Color c)
        {
            return Math.Round(c.r * 255) + " " + Math.Round(c.g * 255) + " " + Math.Round(c.b * 255) + " " + Math.Round(c.a * 255);
        }

        private static string Keys(Gradient g)
        {
            var text = new StringBuilder();
            foreach (GradientColorKey key in g.colorKeys)
                text.Append(Bytes(key.color)).Append('@').Append(key.time).Append(';');
            text.Append('/');
            foreach (GradientAlphaKey key in g.alphaKeys)
                text.Append(Math.Round(key.alpha * 255)).Append('@').Append(key.time).Append(';');
            return text.ToString();
        }

        public static string Values()
        {
            var text = new StringBuilder();
            Gradient g = new Gradient();
            text.Append(Bytes(g.Evaluate(0f))).Append(',').Append(Bytes(g.Evaluate(0.37f))).Append(',').Append(Keys(g)).Append('|');
            g.colorKeys = new[] { new GradientColorKey(Color.white, 1f), new GradientColorKey(Color.black, 0f) };
            text.Append(Bytes(g.Evaluate(0.5f))).Append(' ').Append(g.Evaluate(0.5f).r == 127f / 255f).Append(' ').Append(Keys(g)).Append('|');
            g.alphaKeys = new[] { new GradientAlphaKey(0.25f, 0.3f) };
            text.Append(Bytes(g.Evaluate(0.9f))).Append(' ').Append(Keys(g)).Append('|');
            g.SetKeys(new[] { new GradientColorKey(new Color(1.5f, -1f, 0.5f), -2f), new GradientColorKey(new Color(0f, 0f, 1f), 3f) },
                      new[] { new GradientAlphaKey(1f, 0f), new GradientAlphaKey(0f, 1f) });
            text.Append(Keys(g)).Append(' ').Append(Bytes(g.Evaluate(-3f)) == Bytes(g.Evaluate(0f))).Append(' ').Append(Bytes(g.Evaluate(0.25f))).Append('|');
            g.colorKeys = new GradientColorKey[9];
            g.SetKeys(new[] { new GradientColorKey(Color.red, 0.5f) }, null);
            g.alphaKeys = null;
            text.Append(Keys(g)).Append('|');
            g.colorKeys = new[] { new GradientColorKey(new Color(0.2f, 0.4f, 0.6f), 0.7f) };
            text.Append(Keys(g));
            return text.ToString();
        }
    }
}
