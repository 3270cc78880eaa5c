using VezerEngine;

// Draws one batch of a panel: every visible widget of one material as one mesh (two triangles per
// quad) with one renderer, whose materials follow the clipping mode and the pre-pass setting.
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
        mesh.vertices = verts.ToArray();
        if (norms != null)
            mesh.normals = norms.ToArray();
        if (tans != null)
            mesh.tangents = tans.ToArray();
        mesh.uv = uvs.ToArray();
        mesh.colors = cols.ToArray();
        mesh.triangles = indices;
        mesh.RecalculateBounds();
        meshFilter.sharedMesh = mesh;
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
