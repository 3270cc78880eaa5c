using System.Runtime.CompilerServices;
using VezerEngine;

// Draws one batch of a panel: every visible widget of one material as one mesh (two triangles per
// quad) with one renderer, whose materials follow the clipping mode and the pre-pass setting. It
// keeps the batch it was last given, so that the panel can rewrite one widget's range of it and
// upload only the channels that changed.
[AddedAtRunTime]
public class UIBatchDrawer : MonoBehaviour
{
    public enum ClipMode
    {
        None,
        ClipShader1,
        ClipShader2,
        SoftClip,
    }

    // Below the 16-bit index range with room to spare.
    public const int MaxVertices = 65000;

    private Transform transformCache;
    private Material baseMaterial;
    private Mesh mesh;
    private MeshFilter meshFilter;
    private MeshRenderer meshRenderer;
    private Material clippedMaterial;
    private Material prePassMaterial;
    private int[] indices;
    // The batch as the mesh holds it, kept across frames so that a changed widget rewrites only its
    // own range; normals and tangents are null when the batch has none.
    private Vector3[] keptVerts;
    private Vector3[] keptNormals;
    private Vector4[] keptTangents;
    private Vector2[] keptUvs;
    private Color[] keptCols;
    private int keptCount;
    // Moves on with every fill, failed or not, and when the panel forgets the layout: a widget's
    // range is good while it holds the count of the fill that placed it and that fill is kept.
    private int fillCount;
    private bool fillKept;
    private int rewrittenChannels;
    private ClipMode clipping = ClipMode.None;
    private Vector4 clipRange = Vector4.zero;
    private Vector2 clipSoftness = Vector2.zero;
    private bool prePass;
    private bool materialsDirty = true;

    public bool GetPrePass() { return prePass; }

    public void SetPrePass(bool value)
    {
        if (prePass != value)
        {
            prePass = value;
            materialsDirty = true;
        }
    }

    public Transform CachedTransform
    {
        get
        {
            if (transformCache == null)
                transformCache = transform;
            return transformCache;
        }
    }

    public Material GetBaseMaterial() { return baseMaterial; }

    public void SetBaseMaterial(Material value) { baseMaterial = value; }

    public Mesh GetMesh() { return mesh; }

    public Material GetClippedMaterial() { return clippedMaterial; }

    public int[] GetIndices() { return indices; }

    public int GetTriangleCount() { return mesh != null ? mesh.vertexCount >> 1 : 0; }

    // The channels of the kept batch a range write changed, uploaded by UploadRewritten.
    public const int PositionChannel = 1;
    public const int NormalChannel = 2;
    public const int TangentChannel = 4;
    public const int UvChannel = 8;
    public const int ColourChannel = 16;
    public const int AllChannels = 31;

    // The count of the last fill that the mesh holds whole (0 when the last fill failed, none was
    // made or the layout was forgotten); a widget placed by it may rewrite its range while it stays.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public int GetFillCount() { return fillKept ? fillCount : 0; }

    // The count the next fill will have, for the panel to give the widgets it places.
    public int GetNextFillCount() { return fillCount == int.MaxValue ? 1 : fillCount + 1; }

    // The widgets' order changed: the mesh keeps what it holds, but no range may be rewritten
    // until the next fill.
    public void ForgetLayout()
    {
        fillCount = GetNextFillCount();
        fillKept = false;
        rewrittenChannels = 0;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public bool KeepsNormals() { return keptNormals != null; }

    // Storage of the kept batch, for the panel's writes into one widget's range; the writer says
    // which channels it changed (MarkRewritten).
    public Vector3[] KeptVertices { get { return keptVerts; } }
    public Vector3[] KeptNormals { get { return keptNormals; } }
    public Vector4[] KeptTangents { get { return keptTangents; } }
    public Vector2[] KeptUvs { get { return keptUvs; } }
    public Color[] KeptColours { get { return keptCols; } }
    public int KeptCount { get { return keptCount; } }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void MarkRewritten(int channels) { rewrittenChannels |= channels; }

    // The changed channels of the kept batch into the mesh: the mesh ends as a whole SetGeometry
    // of the kept batch would leave it (the same vertices, triangles and bounds).
    public void UploadRewritten()
    {
        int channels = rewrittenChannels;
        rewrittenChannels = 0;
        if (channels == 0 || mesh == null || !fillKept)
            return;
        if ((channels & PositionChannel) != 0)
            mesh.vertices = keptVerts;
        if ((channels & NormalChannel) != 0 && keptNormals != null)
            mesh.normals = keptNormals;
        if ((channels & TangentChannel) != 0 && keptTangents != null)
            mesh.tangents = keptTangents;
        if ((channels & UvChannel) != 0)
            mesh.uv = keptUvs;
        if ((channels & ColourChannel) != 0)
            mesh.colors = keptCols;
        if ((channels & PositionChannel) != 0)
            mesh.RecalculateBounds();
    }

    private static T[] Kept<T>(T[] kept, FastList<T> from, int n)
    {
        if (kept == null || kept.Length != n)
            kept = new T[n];
        System.Array.Copy(from.items, kept, n);
        return kept;
    }

    public ClipMode GetClipping() { return clipping; }

    public void SetClipping(ClipMode value)
    {
        if (clipping != value)
        {
            clipping = value;
            materialsDirty = true;
        }
    }

    public Vector4 GetClipRange() { return clipRange; }

    public void SetClipRange(Vector4 value) { clipRange = value; }

    public Vector2 GetClipSoftness() { return clipSoftness; }

    public void SetClipSoftness(Vector2 value) { clipSoftness = value; }

    public void SetGeometry(FastList<Vector3> verts, FastList<Vector3> norms, FastList<Vector4> tans, FastList<Vector2> uvs, FastList<Color> cols)
    {
        // A failed fill leaves no kept batch: the next change of any of its widgets fills again.
        fillCount = GetNextFillCount();
        fillKept = false;
        rewrittenChannels = 0;
        int n = verts.count;
        if (n <= 0 || n != uvs.count || n != cols.count || n % 4 != 0)
        {
            if (mesh != null)
                mesh.Clear();
            Debug.LogError(UIToolkitTexts.BadBatch + n, this);
            return;
        }
        int indexCount = (n >> 1) * 3;
        if (indices == null || indices.Length != indexCount)
        {
            indices = new int[indexCount];
            int index = 0;
            for (int i = 0; i < n; i += 4)
            {
                indices[index++] = i;
                indices[index++] = i + 1;
                indices[index++] = i + 2;
                indices[index++] = i + 2;
                indices[index++] = i + 3;
                indices[index++] = i;
            }
        }
        if (meshFilter == null)
        {
            meshFilter = gameObject.GetComponent<MeshFilter>();
            if (meshFilter == null)
                meshFilter = gameObject.AddComponent<MeshFilter>();
        }
        if (meshRenderer == null)
        {
            meshRenderer = gameObject.GetComponent<MeshRenderer>();
            if (meshRenderer == null)
            {
                meshRenderer = gameObject.AddComponent<MeshRenderer>();
                UpdateMaterials();
            }
        }
        if (n >= MaxVertices)
        {
            if (mesh != null)
                mesh.Clear();
            Debug.LogError(UIToolkitTexts.TooManyVertices + n, this);
            return;
        }
        if (mesh == null)
        {
            mesh = new Mesh();
            mesh.name = UIToolkitTexts.MeshNamePrefix + (baseMaterial != null ? baseMaterial.name : "");
        }
        else
        {
            mesh.Clear();
        }
        keptVerts = Kept(keptVerts, verts, n);
        keptNormals = norms != null ? Kept(keptNormals, norms, n) : null;
        keptTangents = tans != null ? Kept(keptTangents, tans, n) : null;
        keptUvs = Kept(keptUvs, uvs, n);
        keptCols = Kept(keptCols, cols, n);
        keptCount = n;
        // Clear keeps the layout: a batch that stopped filling normals or tangents drops them.
        if (keptNormals == null)
            mesh.normals = null;
        if (keptTangents == null)
            mesh.tangents = null;
        mesh.vertices = keptVerts;
        if (keptNormals != null)
            mesh.normals = keptNormals;
        if (keptTangents != null)
            mesh.tangents = keptTangents;
        mesh.uv = keptUvs;
        mesh.colors = keptCols;
        mesh.triangles = indices;
        mesh.RecalculateBounds();
        meshFilter.sharedMesh = mesh;
        fillKept = true;
    }

    private static string StripClipSuffixes(string shaderName)
    {
        foreach (string suffix in UIToolkitTexts.ClipShaderSuffixes)
            shaderName = shaderName.Replace(suffix, "");
        return shaderName;
    }

    private void DropClippedMaterial()
    {
        if (clippedMaterial != null)
        {
            UIToolUtil.Destroy(clippedMaterial);
            clippedMaterial = null;
        }
    }

    public void UpdateMaterials()
    {
        if (clipping != ClipMode.None)
        {
            Shader shader = null;
            if (baseMaterial != null && baseMaterial.shader != null)
                shader = Shader.Find(StripClipSuffixes(baseMaterial.shader.name) + UIToolkitTexts.ClipShaderSuffixes[(int)clipping - 1]);
            if (shader == null)
            {
                // Without the clip shader the batch draws with its base material: a clipped
                // material of an earlier mode would otherwise clip by the wrong rule.
                clipping = ClipMode.None;
                DropClippedMaterial();
            }
            else
            {
                DropClippedMaterial();
                clippedMaterial = new Material(baseMaterial);
                clippedMaterial.shader = shader;
            }
        }
        else
        {
            DropClippedMaterial();
        }
        if (prePass)
        {
            if (prePassMaterial == null)
            {
                Shader shader = Shader.Find(UIToolkitTexts.PrePassShader);
                if (shader != null)
                {
                    prePassMaterial = new Material(shader);
                    if (baseMaterial != null)
                        prePassMaterial.mainTexture = baseMaterial.mainTexture;
                }
            }
        }
        else if (prePassMaterial != null)
        {
            UIToolUtil.Destroy(prePassMaterial);
            prePassMaterial = null;
        }
        if (meshRenderer == null)
            return;
        Material drawing = clippedMaterial != null ? clippedMaterial : baseMaterial;
        if (prePassMaterial != null)
        {
            Material[] current = meshRenderer.sharedMaterials;
            if (current == null || current.Length != 2 || current[0] != prePassMaterial || current[1] != drawing)
                meshRenderer.sharedMaterials = new Material[] { prePassMaterial, drawing };
        }
        else
        {
            Material[] current = meshRenderer.sharedMaterials;
            if (meshRenderer.sharedMaterial != drawing || current == null || current.Length != 1)
                meshRenderer.sharedMaterials = new Material[] { drawing };
        }
    }

    private void OnWillRenderObject()
    {
        if (materialsDirty)
        {
            materialsDirty = false;
            UpdateMaterials();
        }
        if (clippedMaterial != null)
        {
            clippedMaterial.mainTextureOffset = new Vector2(-clipRange.x / clipRange.z, -clipRange.y / clipRange.w);
            clippedMaterial.mainTextureScale = new Vector2(1f / clipRange.z, 1f / clipRange.w);
            Vector2 sharpness = new Vector2(1000f, 1000f);
            if (clipSoftness.x > 0f)
                sharpness.x = clipRange.z / clipSoftness.x;
            if (clipSoftness.y > 0f)
                sharpness.y = clipRange.w / clipSoftness.y;
            clippedMaterial.SetVector(UIToolkitTexts.SharpnessProperty, new Vector4(sharpness.x, sharpness.y, 0f, 0f));
        }
    }

    private void OnDestroy()
    {
        UIToolUtil.DestroyImmediate(mesh);
        UIToolUtil.DestroyImmediate(clippedMaterial);
        UIToolUtil.DestroyImmediate(prePassMaterial);
    }
}
