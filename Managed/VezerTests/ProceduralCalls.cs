using System.Text;
using VezerEngine;

namespace VezerTests
{
    // ProceduralMaterial and ProceduralTexture as scripts use them; answers joined by "|".
    public static class ProceduralCalls
    {
        // Inputs by name (a missing one reads neutral and ignores writes), the descriptions, the
        // cache size of an unlinked material and the generated textures.
        public static string Inputs(ProceduralMaterial material)
        {
            var text = new StringBuilder();
            text.Append(material.HasProceduralProperty("colourA")).Append(' ').Append(material.HasProceduralProperty("missing")).Append('|');
            material.SetProceduralColor("colourA", new Color(0, 1, 0, 1));
            Color colour = material.GetProceduralColor("colourA");
            text.Append(colour.r).Append(' ').Append(colour.g).Append('|');
            material.SetProceduralFloat("tiles", 3.4f);
            text.Append(material.GetProceduralFloat("tiles")).Append(' ').Append(material.GetProceduralFloat("missing")).Append('|');
            material.SetProceduralVector("missing", new Vector4(1, 2, 3, 4));
            text.Append(material.GetProceduralVector("missing").w).Append(' ').Append(material.GetProceduralEnum("missing")).Append('|');
            material.SetProceduralBoolean("tiles", true);
            text.Append(material.GetProceduralBoolean("tiles")).Append('|');
            ProceduralPropertyDescription[] descriptions = material.GetProceduralPropertyDescriptions();
            text.Append(descriptions.Length).Append(' ').Append(descriptions[0].name).Append('|');
            text.Append((int)material.cacheSize).Append(' ').Append(ProceduralMaterial.isSupported).Append('|');
            text.Append(material.GetGeneratedTextures().Length).Append(' ').Append(material.GetGeneratedTexture("output100") != null)
                .Append(' ').Append(material.GetGeneratedTexture("none") == null).Append('|');
            text.Append(material.preset.StartsWith("<sbspresets formatversion=\"1.0\""));
            return text.ToString();
        }

        // Blocks of 0 x 0 and 2 x 2 of a texture whose material is not readable, then readable.
        public static string Pixels(ProceduralTexture texture, ProceduralMaterial material)
        {
            var text = new StringBuilder();
            material.isReadable = false;
            text.Append(texture.GetPixels32(0, 0, 0, 0).Length).Append(' ').Append(texture.GetPixels32(0, 0, 2, 2).Length).Append('|');
            material.isReadable = true;
            Color32[] block = texture.GetPixels32(3, 0, 2, 1);
            text.Append(block[0].r).Append(' ').Append(block[1].b).Append('|');
            text.Append((int)texture.GetProceduralOutputType());
            return text.ToString();
        }
    }
}
