using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // LineRenderer, TrailRenderer and LODGroup values as scripts set them.
    public static class LineAndLODCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        public static GameObject Line()
        {
            GameObject go = new GameObject("Line", typeof(LineRenderer));
            LineRenderer line = (LineRenderer)go.renderer;
            line.SetWidth(0.5f, 2f);
            line.SetColors(new Color(2f, -1f, 0.5f, 1f), new Color(0f, 0.25f, 1f, 0f));
            line.SetVertexCount(3);
            line.SetPosition(1, new Vector3(1, 2, 3));
            line.SetPosition(7, new Vector3(9, 9, 9));
            line.SetVertexCount(-2);
            line.SetVertexCount(3);
            line.SetPosition(2, new Vector3(4, 5, 6));
            line.useWorldSpace = false;
            return go;
        }

        public static string Trail()
        {
            GameObject go = new GameObject("Trail", typeof(TrailRenderer));
            TrailRenderer trail = (TrailRenderer)go.renderer;
            trail.time = -3f;
            trail.startWidth = 0.25f;
            trail.endWidth = 4f;
            trail.autodestruct = true;
            string answer = trail.time + " " + trail.startWidth + " " + trail.endWidth + " " + trail.autodestruct;
            Object.DestroyImmediate(go);
            return answer + "|" + Try(() => trail.time.ToString());
        }

        private static LOD[] Levels(params float[] heights)
        {
            LOD[] levels = new LOD[heights.Length];
            for (int i = 0; i < heights.Length; ++i)
                levels[i] = new LOD(heights[i], null);
            return levels;
        }

        private static string Describe(LODGroup group)
        {
            return group.lodCount + " " + group.localReferencePoint + " " + group.size;
        }

        // Clamping, refusals and the bounds of the renderers of the levels.
        public static GameObject NewGroup()
        {
            return new GameObject("Group", typeof(LODGroup));
        }

        public static string Groups(GameObject go)
        {
            LODGroup group = go.GetComponent<LODGroup>();
            var text = new StringBuilder();
            text.Append(Describe(group)).Append('|');
            group.SetLODS(Levels(0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f));
            text.Append(group.lodCount).Append('|');
            group.SetLODS(Levels(1.7f, 0.5f));
            group.SetLODS(Levels(0.5f, 0.5f));
            text.Append(group.lodCount).Append('|');
            group.SetLODS(Levels(0.5f, -0.2f));
            text.Append(group.lodCount).Append('|');

            GameObject part = RendererApiCalls.QuadObject("Part");
            part.transform.parent = go.transform;
            part.transform.localPosition = new Vector3(4, 0, 0);
            GameObject gone = RendererApiCalls.QuadObject("Gone");
            Renderer goneRenderer = gone.renderer;
            Object.DestroyImmediate(gone);
            LOD[] levels = { new LOD(0.6f, new[] { part.renderer, goneRenderer, null }), new LOD(0.2f, null) };
            group.SetLODS(levels);
            text.Append(Describe(group)).Append('|');
            group.localReferencePoint = new Vector3(1, 1, 1);
            group.size = 9f;
            group.enabled = false;
            text.Append(Describe(group)).Append(' ').Append(group.enabled).Append('|');
            group.enabled = true;
            group.RecalculateBounds();
            group.ForceLOD(-1);
            group.ForceLOD(5);
            text.Append(Describe(group));
            return text.ToString();
        }

        public static string Emptied(GameObject go)
        {
            LODGroup group = go.GetComponent<LODGroup>();
            group.SetLODS(null);
            string answer = Describe(group);
            Object.DestroyImmediate(go);
            return answer + "|" + Try(() => group.size.ToString());
        }
    }
}
