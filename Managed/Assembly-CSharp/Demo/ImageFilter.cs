using VezerEngine;

// The main camera's image filter: the camera's picture drawn once more over its destination
// through a material of the data's resources (the demo's vignette), as a screen-filling quad.
public class ImageFilter : MonoBehaviour
{
    public string materialPath = "Materials/Vignette";

    private Material m_Material;

    void Start()
    {
        m_Material = Resources.Load(materialPath, typeof(Material)) as Material;
        Debug.Log("ImageFilter: " + (m_Material != null ? "filtering the camera through " + m_Material.shader.name : "no material " + materialPath));
    }

    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        RenderTexture.active = destination;
        if (m_Material == null)
        {
            GL.Clear(true, true, Color.black);
            return;
        }
        m_Material.mainTexture = source;
        GL.PushMatrix();
        GL.LoadOrtho();
        m_Material.SetPass(0);
        GL.Begin(GL.QUADS);
        GL.TexCoord2(0f, 0f); GL.Vertex3(0f, 0f, 0f);
        GL.TexCoord2(1f, 0f); GL.Vertex3(1f, 0f, 0f);
        GL.TexCoord2(1f, 1f); GL.Vertex3(1f, 1f, 0f);
        GL.TexCoord2(0f, 1f); GL.Vertex3(0f, 1f, 0f);
        GL.End();
        GL.PopMatrix();
    }
}
