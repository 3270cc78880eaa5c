using System;
using System.Runtime.InteropServices;
using VezerEngine;

namespace VezerTests
{
    // The legacy particle API as scripts use it; answers are values or "exception type|message",
    // several joined with ";".
    public static class LegacyParticleCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        private static ParticleEmitter MakeEmitter(string name)
        {
            GameObject holder = new GameObject(name);
            ParticleEmitter emitter = holder.AddComponent("EllipsoidParticleEmitter") as ParticleEmitter;
            emitter.emit = false;
            return emitter;
        }

        private static Particle WithEnergy(float energy)
        {
            Particle particle = new Particle();
            particle.energy = energy;
            particle.startEnergy = 0.5f;
            particle.rotation = 30f;
            particle.color = new Color(1.5f, -1f, 0.5f, 1f);
            return particle;
        }

        // Sizes, clamped and unclamped setters, the particle conversions and the limit.
        public static string Emitter()
        {
            ParticleEmitter emitter = MakeEmitter("Emitter");
            string text = Marshal.SizeOf(typeof(Particle)) + "," + Marshal.SizeOf(typeof(InternalEmitParticleArguments)) + ";";
            emitter.minSize = -3f;
            emitter.angularVelocity = -3f;
            emitter.rndAngularVelocity = -1f;
            emitter.worldVelocity = new Vector3(1f, 2f, 3f);
            text += emitter.minSize + "," + emitter.angularVelocity + "," + emitter.rndAngularVelocity + "," + emitter.worldVelocity.z + ";";

            emitter.particles = new Particle[] { WithEnergy(1f), WithEnergy(0f), WithEnergy(2f) };
            Particle[] read = emitter.particles;
            text += read.Length + "," + read[1].energy + "," + read[0].startEnergy + "," + read[0].rotation.ToString("F3") + "," + read[0].color.r + "," +
                    read[0].color.g + ";";

            emitter.ClearParticles();
            emitter.Emit(Vector3.zero, Vector3.zero, 1f, 2f, new Color(1.5f, -1f, 0f, 1f));
            read = emitter.particles;
            text += emitter.particleCount + "," + read[0].color.r + "," + read[0].color.g + "," + read[0].startEnergy + ";";

            Particle[] many = new Particle[16200];
            for (int i = 0; i < many.Length; ++i)
                many[i] = WithEnergy(1f);
            emitter.particles = many;
            emitter.Emit(100);
            text += emitter.particleCount + ",";
            emitter.particles = null;
            text += emitter.particleCount;
            return text;
        }

        // The colour keys, the autodestruct flag and the unclamped damping.
        public static string Animator()
        {
            ParticleEmitter emitter = MakeEmitter("Animator");
            ParticleAnimator animator = emitter.gameObject.AddComponent<ParticleAnimator>();
            Color[] keys = animator.colorAnimation;
            string text = keys.Length + "," + keys[0].a.ToString("F3") + ";";
            text += Try(() => { animator.colorAnimation = new Color[4]; return "set"; }) + ";";
            text += Try(() => { animator.colorAnimation = null; return "set"; }) + ";";
            keys[2] = new Color(0f, 2f, 0.5f, 1f);
            animator.colorAnimation = keys;
            text += animator.colorAnimation[2].g + "," + animator.colorAnimation[2].b.ToString("F3") + ";";
            animator.damping = 2f;
            animator.autodestruct = true;
            animator.force = new Vector3(0f, -9f, 0f);
            text += animator.damping + "," + animator.autodestruct + "," + animator.force.y;
            return text;
        }

        // Tile counts, the tile table and a destroyed component.
        public static string Renderer()
        {
            ParticleEmitter emitter = MakeEmitter("Renderer");
            ParticleRenderer renderer = emitter.gameObject.AddComponent<ParticleRenderer>();
            renderer.uvAnimationXTile = 0;
            string text = renderer.uvAnimationXTile + "," + renderer.uvTiles.Length + ";";
            renderer.uvAnimationXTile = 4;
            Rect[] tiles = renderer.uvTiles;
            text += tiles.Length + "," + tiles[2].x + "," + tiles[2].width + ";";
            renderer.uvTiles = new Rect[] { new Rect(0f, 0f, 0.5f, 0.5f) };
            text += renderer.uvTiles.Length + "," + renderer.uvAnimationXTileAlias + ";";
            text += Try(() => { renderer.uvTiles = null; return "set"; }) + "," + renderer.uvTiles.Length + ";";
            renderer.particleRenderMode = ParticleRenderMode.Stretch;
            renderer.uvAnimationCycles = -1f;
            text += renderer.particleRenderMode + "," + renderer.uvAnimationCycles + "," + (renderer.retiredValue1 == null) + ";";
            DestroyNow(emitter);
            text += Try(() => emitter.minSize.ToString());
            return text;
        }

        private static void DestroyNow(ParticleEmitter emitter) { VezerEngine.Object.DestroyImmediate(emitter); }
    }
}
