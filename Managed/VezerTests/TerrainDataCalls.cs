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

        // The tree record's size, instances set and read with their clamps, added on the height map,
        // removed by radius; prototypes both ways and a null element.
        public static string Trees()
        {
            TerrainData data = new TerrainData();
            data.size = new Vector3(32, 10, 32);
            StringBuilder text = new StringBuilder();
            text.Append(System.Runtime.InteropServices.Marshal.SizeOf(typeof(TreeInstance))).Append(',').Append(data.HasTreeInstances()).Append(';');
            GameObject pine = new GameObject("Pine");
            TreePrototype[] prototypes = new TreePrototype[3];
            for (int i = 0; i < 3; ++i)
            {
                prototypes[i] = new TreePrototype();
                prototypes[i].prefab = i == 0 ? pine : null;
                prototypes[i].bendFactor = 0.5f * i;
            }
            data.treePrototypes = prototypes;
            TreePrototype[] back = data.treePrototypes;
            text.Append(back.Length).Append(',').Append(back[0].prefab == pine).Append(',').Append(back[1].prefab == null).Append(',').Append(back[2].bendFactor).Append(';');
            TreeInstance tree = new TreeInstance();
            tree.position = new Vector3(1.7f, 0.4f, 0.5f);
            tree.prototypeIndex = 9;
            tree.color = new Color(1f, 0.5f, 0f, 1f);
            data.treeInstances = new TreeInstance[] { tree };
            TreeInstance stored = data.treeInstances[0];
            text.Append(stored.position).Append(',').Append(stored.prototypeIndex).Append(',').Append(stored.color).Append(';');
            data.SetHeights(0, 0, new float[1, 1] { { 1f } });
            TreeInstance added = new TreeInstance();
            added.position = new Vector3(0f, 0.9f, 0f);
            data.AddTree(added);
            text.Append(data.treeInstances.Length).Append(',').Append(data.treeInstances[1].position.y).Append(',').Append(data.HasTreeInstances()).Append(';');
            text.Append(data.RemoveTrees(new Vector2(0f, 0f), 0.01f, -1)).Append(',').Append(data.RemoveTrees(new Vector2(0f, 0f), 0.01f, -1)).Append(';');
            text.Append(Try(() => { data.treePrototypes = new TreePrototype[] { null }; return "set"; })).Append(',');
            text.Append(Try(() => { data.treeInstances = null; return "set"; }));
            Object.DestroyImmediate(data);
            Object.DestroyImmediate(pine);
            return text.ToString();
        }

        // Splat prototypes both ways, the alpha textures they need, weights by region and the checks.
        public static string Splats()
        {
            TerrainData data = new TerrainData();
            StringBuilder text = new StringBuilder();
            data.alphamapResolution = 4;
            data.baseMapResolution = 5000;
            text.Append(data.alphamapResolution).Append(',').Append(data.alphamapWidth).Append(',').Append(data.baseMapResolution).Append(';');
            data.baseMapResolution = 16;
            SplatPrototype[] splats = new SplatPrototype[5];
            for (int i = 0; i < 5; ++i)
                splats[i] = new SplatPrototype();
            splats[4].tileSize = new Vector2(20, 30);
            data.splatPrototypes = splats;
            text.Append(data.alphamapLayers).Append(',').Append(data.alphamapTextureCount).Append(',').Append(data.alphamapTextures.Length).Append(',')
                .Append(data.splatPrototypes[4].tileSize).Append(',').Append(data.GetAlphamapTexture(0).name).Append(';');
            float[,,] map = data.GetAlphamaps(2, 3, 2, 1);
            text.Append(map.GetLength(0)).Append('x').Append(map.GetLength(1)).Append('x').Append(map.GetLength(2)).Append(':').Append(map[0, 1, 0]).Append(',').Append(map[0, 1, 4]).Append(';');
            map[0, 1, 4] = 1f;
            data.SetAlphamaps(2, 3, map);
            text.Append(data.GetAlphamaps(3, 3, 1, 1)[0, 0, 4]).Append(';');
            text.Append(Try(() => data.GetAlphamaps(15, 0, 2, 1).Length.ToString())).Append(',');
            text.Append(Try(() => { data.SetAlphamaps(15, 15, new float[2, 2, 5]); return "set"; })).Append(',');
            text.Append(Try(() => { data.SetAlphamaps(0, 0, new float[1, 1, 2]); return "set"; }));
            Object.DestroyImmediate(data);
            return text.ToString();
        }

        // Detail members: the waving-grass values as stored, resolutions, prototypes both ways with
        // their defaults, layers by region with the supported list, the checked arrays and the
        // editor-only removal.
        public static string Details()
        {
            TerrainData data = new TerrainData();
            StringBuilder text = new StringBuilder();
            data.wavingGrassStrength = -3;
            data.wavingGrassSpeed = 7;
            data.wavingGrassTint = new Color(0.25f, 0.5f, 0.75f, 1);
            text.Append(data.wavingGrassStrength).Append(',').Append(data.wavingGrassAmount).Append(',').Append(data.wavingGrassSpeed).Append(',')
                .Append(data.wavingGrassTint).Append(';');
            data.SetDetailResolution(100, 16);
            text.Append(data.detailWidth).Append(',').Append(data.detailHeight).Append(',').Append(data.detailResolution).Append(',')
                .Append(data.detailResolutionPerPatch).Append(';');
            DetailPrototype fresh = new DetailPrototype();
            text.Append(fresh.noiseSpread).Append(',').Append(fresh.bendFactor).Append(',').Append(fresh.renderMode).Append(',')
                .Append(fresh.usePrototypeMesh).Append(',').Append(fresh.healthyColor).Append(';');
            DetailPrototype stone = new DetailPrototype();
            stone.renderMode = 1;
            stone.usePrototypeMesh = true;
            stone.maxHeight = 4;
            data.detailPrototypes = new DetailPrototype[] { fresh, stone };
            DetailPrototype[] back = data.detailPrototypes;
            text.Append(back.Length).Append(',').Append(back[1] != stone).Append(',').Append(back[1].renderMode).Append(',')
                .Append(back[1].usePrototypeMesh).Append(',').Append(back[1].maxHeight).Append(',').Append(back[0].noiseSpread).Append(';');
            int[,] counts = new int[2, 3] { { 1, 2, 300 }, { -4, 5, 6 } };
            data.SetDetailLayer(15, 30, 1, counts);
            int[,] read = data.GetDetailLayer(15, 30, 3, 2, 1);
            text.Append(read.GetLength(0)).Append('x').Append(read.GetLength(1)).Append(':');
            foreach (int value in read)
                text.Append(value).Append(' ');
            text.Append(string.Join(" ", Array.ConvertAll(data.GetSupportedLayers(0, 0, 96, 96), i => i.ToString()))).Append(',')
                .Append(data.GetSupportedLayers(0, 0, 8, 8).Length).Append(';');
            text.Append(Try(() => { data.SetDetailLayer(0, 0, 0, null); return "set"; })).Append(',');
            text.Append(Try(() => data.GetDetailLayer(0, 0, -1, 2, 0).Length.ToString())).Append(',');
            text.Append(Try(() => { data.detailPrototypes = new DetailPrototype[] { null }; return "set"; })).Append(',');
            data.RemoveDetailPrototype(0);
            text.Append(data.detailPrototypes.Length);
            Object.DestroyImmediate(data);
            return text.ToString();
        }

        // The renderer wrapper: its data and lightmap index, the three steps through a camera, and
        // a member called after Dispose; the argument record's size.
        public static string Renderer()
        {
            TerrainData data = new TerrainData();
            data.size = new Vector3(32, 10, 32);
            GameObject eye = new GameObject("Eye");
            Camera camera = eye.AddComponent<Camera>();
            eye.transform.position = new Vector3(16, 30, 16);
            TerrainRenderer renderer = new TerrainRenderer(0, data, new Vector3(1, 2, 3), 5);
            StringBuilder text = new StringBuilder();
            text.Append(System.Runtime.InteropServices.Marshal.SizeOf(typeof(RenderArguments))).Append(',');
            text.Append(renderer.terrainData == data).Append(',').Append(renderer.lightmapIndex).Append(',');
            renderer.lightmapIndex = 7;
            renderer.SetLightmapSize(512);
            text.Append(renderer.lightmapIndex).Append(';');
            renderer.RenderStep1(camera, 0, 5f, 100f);
            renderer.SetNeighbors(null, null, null, null);
            renderer.RenderStep2();
            renderer.RenderStep3(camera, 0, true, null);
            renderer.RenderStep1(null, 0, 5f, 100f);
            renderer.ReloadPrecomputedError();
            renderer.ReloadBounds();
            renderer.ReloadAll();
            renderer.terrainData = null;
            text.Append(renderer.terrainData == null).Append(';');
            renderer.Dispose();
            text.Append(Try(() => renderer.lightmapIndex.ToString())).Append(',').Append(Try(() => { renderer.Dispose(); return "again"; }));
            Object.DestroyImmediate(eye);
            Object.DestroyImmediate(data);
            return text.ToString();
        }
    }
}
