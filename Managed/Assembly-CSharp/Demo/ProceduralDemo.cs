using VezerEngine;

// Runs the procedural demo on a fixed clock of 30 frames a second: at changeFrame it sets the
// checker's first colour and asks for a rebuild, and it logs when each material's texture was
// generated. Each frame waits for the work queued for its materials, so that every frame shows the
// outputs of its own time (the worker would otherwise finish them a frame early or late).
public class ProceduralDemo : MonoBehaviour
{
    public ProceduralMaterial checker;
    public ProceduralMaterial noise;
    public int changeFrame = 20;
    public Color colour = Color.green;

    private bool m_CheckerSeen;
    private bool m_NoiseSeen;

    void Start()
    {
        Time.captureFramerate = 30;
    }

    void Update()
    {
        int frame = Time.frameCount;
        Finish(checker);
        Finish(noise);
        m_CheckerSeen = Report(checker, m_CheckerSeen, frame);
        m_NoiseSeen = Report(noise, m_NoiseSeen, frame);
        if (frame == changeFrame && checker != null)
        {
            checker.SetProceduralColor("colourA", colour);
            checker.RebuildTextures();
            Debug.Log("ProceduralDemo: frame " + frame + " sets colourA of " + checker.name + " and rebuilds");
        }
    }

    static void Finish(ProceduralMaterial material)
    {
        if (material != null && material.isProcessing)
            material.RebuildTexturesImmediately();
    }

    static bool Report(ProceduralMaterial material, bool seen, int frame)
    {
        if (seen || material == null)
            return seen;
        Texture[] textures = material.GetGeneratedTextures();
        if (textures.Length == 0 || !((ProceduralTexture)textures[0]).HasBeenGenerated())
            return false;
        Debug.Log("ProceduralDemo: frame " + frame + " shows " + material.name + "'s " + textures[0].width + " x " + textures[0].height + " output, loading behaviour " + (int)material.loadingBehavior);
        return true;
    }
}
