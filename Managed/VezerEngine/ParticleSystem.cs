namespace VezerEngine
{
    // A particle system. Its members come with its engine class.
    public partial class ParticleSystem : Component
    {
    }
}
