using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Plays a controller's state machines on an avatar and poses the game object's hierarchy.
    // Parameters go by name or by id (StringToHash of the name): a parameter error logs a warning on
    // the animator (while logWarnings is set) and a getter then answers 0, false or a zero vector.
    // Layer calls check the layer: an out-of-range one logs "Invalid Layer Index" and answers a
    // neutral value. IK goals and weights are cleared by every IK pass: set them in OnAnimatorIK.
    public sealed class Animator : Behaviour
    {
        // The CRC-32 of the name's bytes (UTF-8 beyond ASCII); 0 for null and "". The same hash
        // names parameters, states, tags and transitions everywhere.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StringToHash(string name);

        public float GetFloat(string name) { return GetFloatString(name); }
        public float GetFloat(int id) { return GetFloatID(id); }
        public void SetFloat(string name, float value) { SetFloatString(name, value); }
        public void SetFloat(int id, float value) { SetFloatID(id, value); }
        // Moves the parameter towards value, damped over dampTime with the step deltaTime.
        public void SetFloat(string name, float value, float dampTime, float deltaTime) { SetFloatStringDamp(name, value, dampTime, deltaTime); }
        public void SetFloat(int id, float value, float dampTime, float deltaTime) { SetFloatIDDamp(id, value, dampTime, deltaTime); }
        public bool GetBool(string name) { return GetBoolString(name); }
        public bool GetBool(int id) { return GetBoolID(id); }
        public void SetBool(string name, bool value) { SetBoolString(name, value); }
        public void SetBool(int id, bool value) { SetBoolID(id, value); }
        public int GetInteger(string name) { return GetIntegerString(name); }
        public int GetInteger(int id) { return GetIntegerID(id); }
        public void SetInteger(string name, int value) { SetIntegerString(name, value); }
        public void SetInteger(int id, int value) { SetIntegerID(id, value); }
        public Vector3 GetVector(string name) { return GetVectorString(name); }
        public Vector3 GetVector(int id) { return GetVectorID(id); }
        public void SetVector(string name, Vector3 value) { INTERNAL_CALL_SetVectorString(this, name, ref value); }
        public void SetVector(int id, Vector3 value) { INTERNAL_CALL_SetVectorID(this, id, ref value); }
        public Quaternion GetQuaternion(string name) { return GetQuaternionString(name); }
        public Quaternion GetQuaternion(int id) { return GetQuaternionID(id); }
        public void SetQuaternion(string name, Quaternion value) { INTERNAL_CALL_SetQuaternionString(this, name, ref value); }
        public void SetQuaternion(int id, Quaternion value) { INTERNAL_CALL_SetQuaternionID(this, id, ref value); }
        // True when a clip curve drives the parameter, so its setters change nothing.
        public bool IsParameterControlledByCurve(string name) { return IsParameterControlledByCurveString(name); }
        public bool IsParameterControlledByCurve(int id) { return IsParameterControlledByCurveID(id); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern float GetFloatString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern float GetFloatID(int id);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFloatString(string name, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFloatID(int id, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFloatStringDamp(string name, float value, float dampTime, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFloatIDDamp(int id, float value, float dampTime, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool GetBoolString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool GetBoolID(int id);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetBoolString(string name, bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetBoolID(int id, bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern int GetIntegerString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern int GetIntegerID(int id);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetIntegerString(string name, int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetIntegerID(int id, int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Vector3 GetVectorString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Vector3 GetVectorID(int id);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetVectorString(Animator self, string name, ref Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetVectorID(Animator self, int id, ref Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Quaternion GetQuaternionString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Quaternion GetQuaternionID(int id);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetQuaternionString(Animator self, string name, ref Quaternion value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetQuaternionID(Animator self, int id, ref Quaternion value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool IsParameterControlledByCurveString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool IsParameterControlledByCurveID(int id);

        public extern bool isHuman
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // 1 without a human avatar.
        public extern float humanScale
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Vector3 deltaPosition
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Quaternion deltaRotation
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public Vector3 rootPosition
        {
            get
            {
                Vector3 value;
                INTERNAL_get_rootPosition(out value);
                return value;
            }
            set { INTERNAL_set_rootPosition(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_rootPosition(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_rootPosition(ref Vector3 value);

        public Quaternion rootRotation
        {
            get
            {
                Quaternion value;
                INTERNAL_get_rootRotation(out value);
                return value;
            }
            set { INTERNAL_set_rootRotation(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_rootRotation(out Quaternion value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_rootRotation(ref Quaternion value);

        public extern bool applyRootMotion
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Evaluates in the fixed step, with the physics, instead of once a frame.
        public extern bool animatePhysics
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float gravityWeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The body's mass centre (a human's) or the root motion bone's place (a generic avatar's).
        public Vector3 bodyPosition
        {
            get
            {
                Vector3 value;
                INTERNAL_get_bodyPosition(out value);
                return value;
            }
            set { INTERNAL_set_bodyPosition(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_bodyPosition(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_bodyPosition(ref Vector3 value);

        public Quaternion bodyRotation
        {
            get
            {
                Quaternion value;
                INTERNAL_get_bodyRotation(out value);
                return value;
            }
            set { INTERNAL_set_bodyRotation(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_bodyRotation(out Quaternion value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_bodyRotation(ref Quaternion value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Vector3 GetIKPosition(AvatarIKGoal goal);

        public void SetIKPosition(AvatarIKGoal goal, Vector3 goalPosition) { INTERNAL_CALL_SetIKPosition(this, goal, ref goalPosition); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetIKPosition(Animator self, AvatarIKGoal goal, ref Vector3 goalPosition);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Quaternion GetIKRotation(AvatarIKGoal goal);

        public void SetIKRotation(AvatarIKGoal goal, Quaternion goalRotation) { INTERNAL_CALL_SetIKRotation(this, goal, ref goalRotation); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetIKRotation(Animator self, AvatarIKGoal goal, ref Quaternion goalRotation);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetIKPositionWeight(AvatarIKGoal goal);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetIKPositionWeight(AvatarIKGoal goal, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetIKRotationWeight(AvatarIKGoal goal);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetIKRotationWeight(AvatarIKGoal goal, float value);

        public void SetLookAtPosition(Vector3 lookAtPosition) { INTERNAL_CALL_SetLookAtPosition(this, ref lookAtPosition); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetLookAtPosition(Animator self, ref Vector3 lookAtPosition);

        public void SetLookAtWeight(float weight) { SetLookAtWeight(weight, 0f, 1f, 0f, 0.5f); }
        public void SetLookAtWeight(float weight, float bodyWeight) { SetLookAtWeight(weight, bodyWeight, 1f, 0f, 0.5f); }
        public void SetLookAtWeight(float weight, float bodyWeight, float headWeight) { SetLookAtWeight(weight, bodyWeight, headWeight, 0f, 0.5f); }
        public void SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight) { SetLookAtWeight(weight, bodyWeight, headWeight, eyesWeight, 0.5f); }

        // The body, head and eyes weights are scaled by weight; clampWeight limits how far they turn.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);

        public extern bool stabilizeFeet
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int layerCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern string GetLayerName(int layerIndex);
        // 1 for layer 0 and 0 for any other while the layer is not valid.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetLayerWeight(int layerIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetLayerWeight(int layerIndex, float weight);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex);
        // All zero outside a transition.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimationInfo[] GetCurrentAnimationClipState(int layerIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimationInfo[] GetNextAnimationClipState(int layerIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool IsInTransition(int layerIndex);

        public extern float feetPivotActive
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float pivotWeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Vector3 pivotPosition
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public void MatchTarget(Vector3 matchPosition, Quaternion matchRotation, AvatarTarget targetBodyPart, MatchTargetWeightMask weightMask,
                                float startNormalizedTime)
        {
            MatchTarget(matchPosition, matchRotation, targetBodyPart, weightMask, startNormalizedTime, 1f);
        }

        // Moves the target body part onto the match between the two normalized times of layer 0's
        // current state; ignored while a match runs.
        public void MatchTarget(Vector3 matchPosition, Quaternion matchRotation, AvatarTarget targetBodyPart, MatchTargetWeightMask weightMask,
                                float startNormalizedTime, float targetNormalizedTime)
        {
            INTERNAL_CALL_MatchTarget(this, ref matchPosition, ref matchRotation, targetBodyPart, ref weightMask, startNormalizedTime,
                                      targetNormalizedTime);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_MatchTarget(Animator self, ref Vector3 matchPosition, ref Quaternion matchRotation,
                                                             AvatarTarget targetBodyPart, ref MatchTargetWeightMask weightMask,
                                                             float startNormalizedTime, float targetNormalizedTime);

        public void InterruptMatchTarget() { InterruptMatchTarget(true); }

        // completeMatch: the next evaluation finishes the match; else it stops where it is.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InterruptMatchTarget(bool completeMatch);

        public extern bool isMatchingTarget
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Playback speed; negative values rewind while recording.
        public extern float speed
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The next evaluation puts layer 0's current state at this normalized time.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ForceStateNormalizedTime(float normalizedTime);

        // The next evaluations place the target body part as it stands at targetNormalizedTime:
        // read back through targetPosition and targetRotation.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetTarget(AvatarTarget targetIndex, float targetNormalizedTime);

        public extern Vector3 targetPosition
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Quaternion targetRotation
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // True when the animator writes this transform (its own included).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool IsControlled(Transform transform);

        // The transform bound to a human bone, or null.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Transform GetBoneTransform(HumanBodyBones humanBoneId);

        public extern AnimatorCullingMode cullingMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Recording keeps the evaluation state frame by frame (frameCount at most, 0 for no limit);
        // playback shows the recorded frame at playbackTime instead of evaluating.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StartPlayback();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StopPlayback();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StartRecording(int frameCount);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StopRecording();

        // -1, with a warning, outside playback.
        public extern float playbackTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Setting either changes nothing.
        public extern float recorderStartTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float recorderStopTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Setting it to null leaves the controller as it was.
        public extern RuntimeAnimatorController runtimeAnimatorController
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern Avatar avatar
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool layersAffectMassCenter
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float leftFeetBottomHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float rightFeetBottomHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Parameter and recorder warnings are logged only while this is set.
        public extern bool logWarnings
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Evaluates and poses the animator at once, by deltaTime; ignored from the animator's own
        // OnAnimatorMove or OnAnimatorIK.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Update(float deltaTime);

        public extern bool isInManagerList
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
