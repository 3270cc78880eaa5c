using VezerEngine;

// Animates its renderer's material colour between two colours, once round every period seconds
// of the game clock (the renderer gets a material of its own, the shared one stays as it was).
public class ColourAnimation : MonoBehaviour
{
    public Color from = new Color(1f, 0.4f, 0.2f, 1f);
    public Color to = new Color(0.2f, 0.6f, 1f, 1f);
    public float period = 2f;

    private Material m_Material;

    void Start()
    {
        Renderer target = GetComponent<Renderer>();
        m_Material = target != null ? target.material : null;
        Debug.Log("ColourAnimation: " + (m_Material != null ? "animating " + gameObject.name + "'s colour every " + period + " s" : "no renderer"));
    }

    void Update()
    {
        if (m_Material == null)
            return;
        float phase = 0.5f - 0.5f * Mathf.Cos(Time.time * (float)System.Math.PI * 2f / period);
        m_Material.color = Color.Lerp(from, to, phase);
    }
}
