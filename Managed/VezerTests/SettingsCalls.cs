using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Render and lightmap settings and skyboxes as scripts use them; answers are values or
    // "exception type|message", several joined with ";".
    public static class SettingsCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // Fog, ambient light, halo and flare strength and the skybox read back.
        public static string Render()
        {
            StringBuilder text = new StringBuilder();
            RenderSettings.fog = true;
            RenderSettings.fogMode = FogMode.Linear;
            RenderSettings.fogColor = new Color(0.25f, 0.5f, 0.75f, 1f);
            RenderSettings.fogDensity = 0.125f;
            RenderSettings.fogStartDistance = 2f;
            RenderSettings.fogEndDistance = 30f;
            RenderSettings.ambientLight = new Color(0.5f, 0.25f, 0f, 1f);
            RenderSettings.haloStrength = 0.75f;
            RenderSettings.flareStrength = 0.5f;
            text.Append(RenderSettings.fog + "," + RenderSettings.fogMode + "," + RenderSettings.fogColor.b + "," + RenderSettings.fogDensity + "," +
                        RenderSettings.fogStartDistance + "," + RenderSettings.fogEndDistance + "," + RenderSettings.ambientLight.g + "," +
                        RenderSettings.haloStrength + "," + RenderSettings.flareStrength + ";");
            Material sky = new Material(MaterialApiCalls.FlatShader);
            RenderSettings.skybox = sky;
            text.Append((RenderSettings.skybox == sky) + ",");
            RenderSettings.skybox = null;
            text.Append((RenderSettings.skybox == null) + ";");
            GameObject holder = new GameObject("Sky");
            Skybox skybox = holder.AddComponent<Skybox>();
            skybox.material = sky;
            text.Append((skybox.material == sky) + ",");
            Object.DestroyImmediate(holder);
            text.Append(Try(() => (skybox.material == null).ToString()));
            Object.DestroyImmediate(sky);
            return text.ToString();
        }

        // Lightmaps written and read back (a missing texture reads as null), a null element refused
        // before anything changes, the mode, the baked colour space that does not change, and null
        // light probes.
        public static string Lightmaps()
        {
            StringBuilder text = new StringBuilder();
            Texture2D near = new Texture2D(4, 4);
            Texture2D far = new Texture2D(4, 4);
            LightmapData first = new LightmapData();
            first.lightmap = near;
            first.indirectLightmap = far;
            LightmapData second = new LightmapData();
            second.lightmapAlias = far;
            LightmapSettings.lightmaps = new[] { first, second };
            LightmapData[] read = LightmapSettings.lightmaps;
            text.Append(read.Length + "," + (read[0].lightmap == near) + "," + (read[0].indirectLightmap == far) + "," + (read[1].lightmap == far) +
                        "," + (read[1].indirectLightmap == null) + ";");
            text.Append(Try(() => { LightmapSettings.lightmaps = new[] { first, null }; return "set"; }) + "," + LightmapSettings.lightmaps.Length + ";");
            LightmapSettings.lightmaps = null;
            text.Append(LightmapSettings.lightmaps.Length + ";");
            LightmapSettings.lightmapsMode = 2;
            ColorSpace baked = LightmapSettings.bakedColorSpace;
            LightmapSettings.bakedColorSpace = baked == ColorSpace.Linear ? ColorSpace.Gamma : ColorSpace.Linear;
            text.Append(LightmapSettings.lightmapsMode + "," + (LightmapSettings.bakedColorSpace == baked) + "," + (LightmapSettings.lightProbes == null));
            Object.DestroyImmediate(near);
            Object.DestroyImmediate(far);
            return text.ToString();
        }

        // The scene's light probes (two probes, no cells, set up by the test): positions and
        // coefficients copied out, coefficient and lookup arrays of the wrong length refused, the
        // coefficients replaced, and zeros from a lookup without cells.
        public static string Probes()
        {
            StringBuilder text = new StringBuilder();
            LightProbes probes = LightmapSettings.lightProbes;
            Vector3[] positions = probes.positions;
            float[] coefficients = probes.coefficients;
            text.Append(probes.count + "," + positions.Length + "," + positions[1].x + "," + coefficients.Length + "," + coefficients[28] + ";");
            text.Append(Try(() => { probes.coefficients = new float[27]; return "set"; }) + "," + probes.coefficients[28] + ";");
            float[] replaced = new float[54];
            replaced[28] = 7f;
            probes.coefficients = replaced;
            text.Append(probes.coefficients[28] + ";");
            float[] blended = new float[27];
            blended[0] = 9f;
            text.Append(Try(() => { probes.GetInterpolatedLightProbe(Vector3.zero, null, new float[26]); return "looked up"; }) + ",");
            probes.GetInterpolatedLightProbe(Vector3.zero, null, blended);
            text.Append(blended[0]);
            return text.ToString();
        }

        // Occlusion areas and portals from scripts, and their lookups once destroyed.
        public static string Occlusion()
        {
            StringBuilder text = new StringBuilder();
            GameObject holder = new GameObject("Occlusion");
            OcclusionArea area = holder.AddComponent<OcclusionArea>();
            area.center = new Vector3(1f, 2f, 3f);
            area.size = new Vector3(4f, 5f, 6f);
            text.Append(area.center.y + "," + area.size.z + ";");
            OcclusionPortal portal = holder.AddComponent<OcclusionPortal>();
            bool initially = portal.open;
            portal.open = false;
            text.Append(initially + "," + portal.open + ";");
            Object.DestroyImmediate(holder);
            text.Append(Try(() => area.center.x.ToString()) + "," + Try(() => portal.open.ToString()));
            return text.ToString();
        }

        // Vertex lights from a script: [null, light] takes device light 0 only; a null array turns
        // them off.
        public static string VertexLights(bool off)
        {
            if (off)
            {
                Graphics.SetupVertexLights(null);
                return "off";
            }
            GameObject holder = new GameObject("Lamp");
            Light lamp = holder.AddComponent<Light>();
            Graphics.SetupVertexLights(new Light[] { null, lamp });
            Object.DestroyImmediate(holder);
            return "on";
        }
    }
}
