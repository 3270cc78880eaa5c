using System;
using System.Reflection;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Lights as scripts use them; answers are values or "exception type|message", several joined
    // with ";".
    public static class LightCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        private static Light NewLight(string name, LightType type, int mask)
        {
            GameObject holder = new GameObject(name);
            Light light = holder.AddComponent<Light>();
            light.type = type;
            light.cullingMask = mask;
            return light;
        }

        // The clamps, the shadow values kept until the next consistency check, the plain fields and
        // the legacy members.
        public static string Settings()
        {
            Light light = NewLight("Settings", LightType.Spot, -1);
            StringBuilder text = new StringBuilder();
            light.intensity = 12f;
            text.Append(light.intensity + ",");
            light.intensity = -1f;
            text.Append(light.intensity + ",");
            light.range = -5f;
            text.Append(light.range + ",");
            light.spotAngle = 200f;
            text.Append(light.spotAngle + ",");
            light.spotAngle = 0f;
            text.Append(light.spotAngle + ";");
            light.shadowBias = 20f;
            light.shadowSoftness = 0f;
            light.shadowSoftnessFade = 9f;
            light.shadowStrength = 0.25f;
            text.Append(light.shadowBias + "," + light.shadowSoftness + "," + light.shadowSoftnessFade + ",");
            light.spotAngle = 45f;
            text.Append(light.shadowBias + "," + light.shadowSoftness + "," + light.shadowSoftnessFade + "," + light.shadowStrength + ";");
            light.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            light.shadows = LightShadows.Soft;
            light.renderMode = LightRenderMode.ForceVertex;
            light.alreadyLightmapped = true;
            light.cullingMask = 1 << 4;
            text.Append(light.color.g + "," + light.shadows + "," + light.renderMode + "," + light.alreadyLightmapped + "," + light.cullingMask + ";");
            light.legacyFloatA = 3f;
            light.legacyFloatB = 4f;
            light.legacyFlag = false;
            text.Append(light.legacyFloatA + "," + light.legacyFloatB + "," + light.legacyFlag + ";");
            Texture2D square = new Texture2D(4, 4);
            Texture2D wide = new Texture2D(8, 4);
            light.cookie = square;
            text.Append((light.cookie == square) + ",");
            light.cookie = wide;
            text.Append((light.cookie == null) + ",");
            light.cookie = null;
            text.Append((light.cookie == null) + ";");
            Light.pixelLightCount = 3;
            text.Append(Light.pixelLightCount + "," + QualitySettings.pixelLightCount + ";");
            Object.DestroyImmediate(light.gameObject);
            text.Append(Try(() => light.intensity.ToString()) + "," + Try(() => { light.range = 1f; return "set"; }));
            Object.DestroyImmediate(square);
            Object.DestroyImmediate(wide);
            return text.ToString();
        }

        // Projector fields and aliases, its material (a wrapper standing for a texture stored as
        // none), a lens flare's brightness and colour, flares left empty, and dead components.
        public static string Effects()
        {
            GameObject holder = new GameObject("Effects");
            Projector projector = holder.AddComponent<Projector>();
            LensFlare lensFlare = holder.AddComponent<LensFlare>();
            Light light = holder.AddComponent<Light>();
            StringBuilder text = new StringBuilder();
            projector.nearClipPlane = 0.5f;
            projector.farClipPlane = 50f;
            projector.fieldOfView = 45f;
            projector.aspectRatio = 2f;
            projector.orthographicAlias = true;
            projector.orthographicSizeAlias = 3f;
            projector.ignoreLayers = 1 << 5;
            text.Append(projector.nearClipPlane + "," + projector.farClipPlane + "," + projector.fieldOfView + "," + projector.aspectRatio + "," +
                        projector.orthographic + "," + projector.orthographicSize + "," + projector.ignoreLayers + ";");
            Material material = new Material(MaterialApiCalls.FlatShader);
            projector.material = material;
            text.Append((projector.material == material) + ",");
            Material forged = new Material(MaterialApiCalls.FlatShader);
            Texture2D texture = new Texture2D(2, 2);
            FieldInfo id = typeof(Object).GetField("m_InstanceID", BindingFlags.NonPublic | BindingFlags.Instance);
            FieldInfo pointer = typeof(Object).GetField("m_CachedPointer", BindingFlags.NonPublic | BindingFlags.Instance);
            object ownID = id.GetValue(forged);
            object ownPointer = pointer.GetValue(forged);
            id.SetValue(forged, id.GetValue(texture));
            pointer.SetValue(forged, pointer.GetValue(texture));
            projector.material = forged;
            id.SetValue(forged, ownID);
            pointer.SetValue(forged, ownPointer);
            text.Append((projector.material == null) + ";");
            lensFlare.brightness = 2.5f;
            lensFlare.color = new Color(0.5f, 0.25f, 1f, 1f);
            lensFlare.flare = null;
            light.flare = null;
            text.Append(lensFlare.brightness + "," + lensFlare.color.g + "," + (lensFlare.flare == null) + "," + (light.flare == null) + ";");
            Object.DestroyImmediate(holder);
            text.Append(Try(() => projector.fieldOfView.ToString()) + "," + Try(() => lensFlare.brightness.ToString()));
            Object.DestroyImmediate(material);
            Object.DestroyImmediate(forged);
            Object.DestroyImmediate(texture);
            return text.ToString();
        }

        // Active lights by type and layer, in the manager's order.
        public static string Found()
        {
            Light a = NewLight("A", LightType.Directional, 1 << 31);
            Light b = NewLight("B", LightType.Directional, 1 << 2);
            Light c = NewLight("C", LightType.Point, -1);
            Light d = NewLight("D", LightType.Directional, -1);
            d.enabled = false;
            StringBuilder text = new StringBuilder();
            foreach (int layer in new[] { 31, 2, 40 })
            {
                foreach (Light light in Light.GetLights(LightType.Directional, layer))
                    text.Append(light.name + " ");
                text.Append(";");
            }
            text.Append(Light.GetLights(LightType.Point, 0).Length);
            foreach (Light light in new[] { a, b, c, d })
                Object.DestroyImmediate(light.gameObject);
            return text.ToString();
        }
    }
}
