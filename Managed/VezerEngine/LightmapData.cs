namespace VezerEngine
{
    // One lightmap of the scene: its texture and the indirect one.
    public sealed class LightmapData
    {
        internal Texture2D m_Lightmap;
        internal Texture2D m_IndirectLightmap;

        public Texture2D lightmap
        {
            get { return m_Lightmap; }
            set { m_Lightmap = value; }
        }

        public Texture2D indirectLightmap
        {
            get { return m_IndirectLightmap; }
            set { m_IndirectLightmap = value; }
        }

        // Kept for older scripts: the lightmap.
        public Texture2D lightmapAlias
        {
            get { return m_Lightmap; }
            set { m_Lightmap = value; }
        }
    }
}
