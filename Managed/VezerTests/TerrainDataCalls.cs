using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Terrain data as scripts use it; answers are values or "exception type|message", groups
    // joined with ";".
    public static class TerrainDataCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // A new terrain's grid, resolutions, size, heights written and read back with their
        // quantisation, the checked regions, the delayed level of detail and a destroyed receiver.
        public static string Heights()
        {
            TerrainData data = new TerrainData();
            StringBuilder text = new StringBuilder();
            text.Append(data.heightmapWidth).Append(',').Append(data.heightmapHeight).Append(',').Append(data.GetHeight(10, 10)).Append(';');
            data.heightmapResolution = 100;
            text.Append(data.heightmapResolution).Append(',');
            data.heightmapResolution = 20;
            text.Append(data.heightmapResolution).Append(',').Append(data.GetAdjustedSize(513)).Append(';');
            data.size = new Vector3(64, 10, 32);
            text.Append(data.size).Append(',').Append(data.heightmapScale).Append(';');

            float[,] values = new float[2, 3] { { 1.5f, -0.2f, 0.5f }, { 0.25f, 0f, 1f } };
            data.SetHeights(4, 5, values);
            float[,] back = data.GetHeights(4, 5, 3, 2);
            text.Append(back.GetLength(0)).Append('x').Append(back.GetLength(1)).Append(':').Append(back[0, 0]).Append(',').Append(back[0, 1]).Append(',')
                .Append(Math.Round(back[0, 2], 4)).Append(',').Append(back[1, 2]).Append(';');
            text.Append(data.GetHeights(0, 0, data.heightmapWidth, data.heightmapHeight).Length).Append(',');
            text.Append(Try(() => data.GetHeights(0, 0, data.heightmapWidth + 1, 1).Length.ToString())).Append(',');
            text.Append(Try(() => data.GetHeights(-1, 0, 1, 1).Length.ToString())).Append(',');
            text.Append(Try(() => { data.SetHeights(32, 0, new float[1, 2]); return "set"; })).Append(',');
            text.Append(Try(() => { data.SetHeightsDelayLOD(32, 32, new float[2, 2]); return "set"; })).Append(';');

            data.SetHeightsDelayLOD(0, 0, new float[1, 1] { { 0.75f } });
            int[] patches = data.ComputeDelayedLod();
            text.Append(patches.Length).Append(',').Append(data.ComputeDelayedLod().Length).Append(',').Append(data.GetHeight(0, 0)).Append(';');
            text.Append(data.GetSteepness(0.5f, 0.5f)).Append(',').Append(data.GetInterpolatedNormal(0.9f, 0.9f)).Append(',')
                .Append(data.GetInterpolatedHeight(1f, 1f)).Append(';');

            GameObject user = new GameObject("User");
            data.AddUser(user);
            text.Append(data.HasUser(user)).Append(',');
            data.RemoveUser(user);
            text.Append(data.HasUser(user)).Append(';');

            GameObject ground = new GameObject("Ground");
            TerrainCollider collider = ground.AddComponent<TerrainCollider>();
            text.Append(collider.terrainData == null).Append(',');
            collider.terrainData = data;
            text.Append(collider.terrainData == data).Append(';');

            Object.DestroyImmediate(data);
            text.Append(Try(() => data.heightmapWidth.ToString())).Append(',').Append(collider.terrainData == null);
            Object.DestroyImmediate(ground);
            Object.DestroyImmediate(user);
            return text.ToString();
        }
    }
}
