using System;
using System.Runtime.InteropServices;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Avatars, the avatar builder and the human body model as scripts use them; answers are values
    // or "exception type|message", joined with ",".
    public static class AvatarCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // The name hash of "", null, an ASCII name, one with a zero unit and one beyond ASCII; the
        // info records' name tests on their zeroed hashes.
        public static string Hashes()
        {
            return Animator.StringToHash("") + "," + Animator.StringToHash(null) + "," + Animator.StringToHash("Speed") + "," +
                   Animator.StringToHash("a\0b") + "," + Animator.StringToHash("Gr\u00fc\u00df") + "," + new AnimatorStateInfo().HasName("") + "," +
                   new AnimatorStateInfo().HasTag("Speed") + "," + new AnimatorTransitionInfo().HasUserName("") + "," + new AnimatorStateInfo().loop;
        }

        // The sizes of the records shared with the engine, a weight mask as made, a limit's flag.
        public static string Records()
        {
            MatchTargetWeightMask mask = new MatchTargetWeightMask(new Vector3(1f, 0f, 0.5f), 0.25f);
            HumanLimit limit = new HumanLimit();
            limit.useDefaultValues = true;
            return Marshal.SizeOf(typeof(AnimatorStateInfo)) + "," + Marshal.SizeOf(typeof(AnimatorTransitionInfo)) + "," +
                   Marshal.SizeOf(typeof(MatchTargetWeightMask)) + "," + Marshal.SizeOf(typeof(HumanLimit)) + "," + mask.positionXYZWeight.z + "," +
                   mask.rotationWeight + "," + limit.useDefaultValues + "," + (int)AvatarIKGoal.RightHand + "," + (int)AvatarTarget.RightHand + "," +
                   (int)AnimatorCullingMode.BasedOnRenderers;
        }

        // The body model's counts and names; the bones whose enumeration name is not their name
        // without spaces; a muscle's bone and back.
        public static string Traits()
        {
            string[] bones = HumanTrait.BoneName;
            int mismatches = 0;
            for (int i = 0; i < bones.Length; ++i)
                if (((HumanBodyBones)i).ToString() != bones[i].Replace(" ", ""))
                    ++mismatches;
            int muscle = HumanTrait.MuscleFromBone((int)HumanBodyBones.LeftUpperArm, 2);
            return HumanTrait.MuscleCount + "," + HumanTrait.BoneCount + "," + HumanTrait.MuscleName.Length + "," + bones.Length + "," + mismatches + "," +
                   HumanTrait.RequiredBoneCount + "," + HumanTrait.RequiredBone(0) + "," + HumanTrait.RequiredBone((int)HumanBodyBones.Jaw) + "," +
                   (HumanTrait.BoneFromMuscle(muscle) == (int)HumanBodyBones.LeftUpperArm) + "," + HumanTrait.MuscleFromBone(-1, 0) + "," +
                   (HumanTrait.GetMuscleDefaultMin(muscle) < HumanTrait.GetMuscleDefaultMax(muscle)) + "," + HumanTrait.MuscleName[0] + "," +
                   bones[53] + "," + (int)HumanBodyBones.LastBone;
        }

        // A generic avatar of a small rig; a human one of an empty description (an error, the
        // avatar still returned); both calls with a null and a destroyed game object; HasCollider
        // without an avatar.
        public static string Build()
        {
            GameObject rig = new GameObject("Rig");
            GameObject hips = new GameObject("Hips");
            hips.transform.parent = rig.transform;
            new GameObject("Spine").transform.parent = hips.transform;
            StringBuilder text = new StringBuilder();
            Avatar generic = AvatarBuilder.BuildGenericAvatar(rig, "Hips");
            text.Append(generic.isValid + "," + generic.isHuman + ",");
            Avatar human = AvatarBuilder.BuildHumanAvatar(rig, new HumanDescription());
            text.Append((human != null) + "," + human.isValid + "," + human.isHuman + "," + HumanTrait.HasCollider(human, 0) + ",");
            GameObject gone = new GameObject("Gone");
            Object.DestroyImmediate(gone);
            text.Append(Try(() => (AvatarBuilder.BuildGenericAvatar(null, "Hips") == null).ToString())).Append(',');
            text.Append(Try(() => (AvatarBuilder.BuildHumanAvatar(null, new HumanDescription()) == null).ToString())).Append(',');
            text.Append(Try(() => (AvatarBuilder.BuildGenericAvatar(gone, "Hips") == null).ToString())).Append(',');
            text.Append(Try(() => (AvatarBuilder.BuildHumanAvatar(gone, new HumanDescription()) == null).ToString())).Append(',');
            text.Append(Try(() => HumanTrait.HasCollider(null, 0).ToString()));
            Object.DestroyImmediate(rig);
            return text.ToString();
        }

        // A description with a bone keeping the default limit, one given its own (and no names), a
        // skeleton bone without a name, and the seven body values.
        public static object Description()
        {
            HumanDescription description = new HumanDescription();
            HumanBone own = new HumanBone();
            own.boneName = "Hips";
            own.humanName = "Hips";
            own.limit.min = new Vector3(-10f, -20f, -30f);
            own.limit.max = new Vector3(10f, 20f, 30f);
            own.limit.useDefaultValues = false;
            HumanBone unnamed = new HumanBone();
            unnamed.limit.useDefaultValues = true;
            description.human = new HumanBone[] { own, unnamed };
            SkeletonBone bone = new SkeletonBone();
            bone.position = new Vector3(1f, 2f, 3f);
            bone.rotation = new Quaternion(0f, 0.6f, 0f, 0.8f);
            bone.scale = new Vector3(2f, 2f, 2f);
            description.skeleton = new SkeletonBone[] { bone };
            description.armTwist = 0.1f;
            description.foreArmTwist = 0.2f;
            description.upperLegTwist = 0.3f;
            description.legTwist = 0.4f;
            description.armStretch = 0.5f;
            description.legStretch = 0.6f;
            description.feetSpacing = 0.7f;
            return description;
        }

        public static object EmptyDescription() { return new HumanDescription(); }
    }
}
