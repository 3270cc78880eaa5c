using VezerEngine;

// A camera script that stamps a texture into the lower left corner of its camera's picture after
// the camera has rendered, in GUI pixels (y down from the top).
public class PostRenderStamp : MonoBehaviour
{
    public Texture stamp;
    public float size = 24f;
    public float margin = 6f;

    void Start()
    {
        Debug.Log("PostRenderStamp: " + (stamp != null ? "stamping " + stamp.name + " after the camera renders" : "no texture to stamp"));
    }

    void OnPostRender()
    {
        if (stamp == null)
            return;
        GL.PushMatrix();
        GL.LoadPixelMatrix(0f, Screen.width, Screen.height, 0f);
        Graphics.DrawTexture(new Rect(margin, Screen.height - size - margin, size, size), stamp);
        GL.PopMatrix();
    }
}
