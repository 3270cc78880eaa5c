namespace VezerEngine
{
    // A legacy particle emitter. Its members come with its engine class.
    public partial class ParticleEmitter : Component
    {
    }
}
