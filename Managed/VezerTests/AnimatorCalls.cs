using System;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // The animator as scripts use it; answers are values or "exception type|message", joined
    // with ",".
    public static class AnimatorCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // The name hash of "" and null; a parameter set by name reads back by its hash and the
        // reverse.
        public static string Hashes(Animator animator)
        {
            int speed = Animator.StringToHash("Speed");
            animator.SetFloat("Speed", 0.25f);
            float byId = animator.GetFloat(speed);
            animator.SetFloat(speed, 0.5f);
            return Animator.StringToHash("") + "," + Animator.StringToHash(null) + "," + speed + "," + byId + "," + animator.GetFloat("Speed");
        }

        // Parameter errors by name and by id, with the warnings on and off; each answers a neutral
        // value.
        public static string ParameterErrors(Animator animator, bool logWarnings)
        {
            animator.logWarnings = logWarnings;
            float missing = animator.GetFloat("Missing");
            float byId = animator.GetFloat(123);
            animator.SetBool("Speed", true);
            bool wrongType = animator.GetBool("Speed");
            Vector3 vector = animator.GetVector("Missing");
            animator.logWarnings = true;
            return missing + "," + byId + "," + wrongType + "," + vector.x + "," + animator.IsParameterControlledByCurve("Speed");
        }

        // The overloads' defaults: look-at with one weight, a match without its target time, an
        // interrupt without its flag.
        public static string Defaults(Animator animator)
        {
            animator.SetLookAtWeight(0.8f);
            animator.MatchTarget(new Vector3(1f, 2f, 3f), Quaternion.identity, AvatarTarget.Root, new MatchTargetWeightMask(Vector3.one, 1f), 0.1f);
            bool matching = animator.isMatchingTarget;
            animator.InterruptMatchTarget();
            bool afterComplete = animator.isMatchingTarget;
            animator.InterruptMatchTarget(false);
            return matching + "," + afterComplete + "," + animator.isMatchingTarget;
        }

        // After one update from script: the base layer's state and its clips, an invalid layer's
        // zeroed info and empty clips, and a controller set to null kept.
        public static string Queries(Animator animator)
        {
            animator.Update(0.25f);
            AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
            AnimationInfo[] clips = animator.GetCurrentAnimationClipState(0);
            AnimatorStateInfo invalid = animator.GetCurrentAnimatorStateInfo(5);
            AnimationInfo[] none = animator.GetNextAnimationClipState(5);
            RuntimeAnimatorController controller = animator.runtimeAnimatorController;
            animator.runtimeAnimatorController = null;
            return state.HasName("Idle") + "," + state.normalizedTime + "," + clips.Length + "," + clips[0].clip.name + "," + clips[0].weight + "," +
                   invalid.nameHash + "," + none.Length + "," + animator.layerCount + "," + animator.GetLayerName(0) + "," +
                   (animator.runtimeAnimatorController == controller) + "," + (controller != null) + "," + animator.avatar.isValid + "," +
                   (animator.GetBoneTransform(HumanBodyBones.Hips) == null) + "," + animator.IsControlled(animator.transform);
        }

        // Calls on a destroyed animator, on one made by script (no engine animator), and with a
        // null transform.
        public static string NullReferences(Animator animator)
        {
            Animator made = new Animator();
            string text = Try(() => animator.IsControlled(null).ToString()) + ",";
            text += Try(() => made.layerCount.ToString()) + ",";
            Object.DestroyImmediate(animator);
            text += Try(() => animator.GetFloat("Speed").ToString()) + ",";
            text += Try(() => { animator.SetLookAtWeight(1f); return "set"; }) + ",";
            text += Try(() => animator.GetCurrentAnimatorStateInfo(0).nameHash.ToString());
            return text;
        }
    }
}
