/*
 * Carries script reads and writes of joint properties to the native joint objects, with one small
 * function per managed accessor. Each function turns the managed wrapper into a native pointer of
 * the joint class it needs and forwards to a getter or setter there; no joint state is kept here.
 * Numbers, booleans and object references travel as plain arguments and results, while structs
 * travel through a pointer supplied by the caller. When the lookup gives null, setters do nothing,
 * and getters return a zero value or leave the pointed-to struct as it was. The table at the end
 * ties the managed names to these functions and must be registered before a script uses them.
 */
#include "Runtime/ExportGenerated/JointBindings.h"

#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"

// Follows a chain: managed wrapper to joint, joint to the instance ID of its stored reference, ID
// to object, and object back to a managed wrapper. The script receives the wrapper at the end of
// that chain, not the PPtr the joint holds.
MonoObject* Joint_get_connectedBody(MonoObject* self)
{
    Joint* joint = RequireNativeObject<Joint>(self);
    // The next statement calls a member on the joint, so a failed lookup has to leave here. The
    // script then reads a null body, which by itself does not tell a missing joint from a joint
    // without a body.
    if (joint == nullptr)
        return nullptr;
    // The ID is resolved first and the result is then narrowed to Rigidbody with a cast, rather
    // than relying on the PPtr's template argument for the type. A missing body is not handled as
    // a separate case: the result of each step goes straight into the next.
    return ObjectToManagedWrapper(DynamicObjectCast<Rigidbody>(DereferencePPtr(joint->GetConnectedBody().GetInstanceID())));
}

// Hands the joint a reference built from the body's instance ID, not a native Rigidbody pointer.
// The body is therefore not looked up here; that happens in the getter, each time a script reads
// the property.
void Joint_set_connectedBody(MonoObject* self, MonoObject* value)
{
    // The new body is not tested for null, so a script that assigns null takes the same path as
    // one that assigns a body. Its native type is not checked here either; the getter's cast is
    // where the type comes in.
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetConnectedBody(PPtr<Rigidbody>(ManagedWrapperInstanceID(value)));
}

// Shows the pattern for struct results: the caller owns the storage behind the pointer and the
// function fills it. The script gets a copy, so changing one component of it does not reach the
// joint until the whole struct is passed to the matching setter.
void Joint_INTERNAL_get_axis(MonoObject* self, Vector3f* value)
{
    // With no joint the pointer is never written, so the caller's struct keeps whatever it held
    // before. A caller that wants a defined result in that case has to initialise its struct
    // first.
    if (Joint* joint = RequireNativeObject<Joint>(self))
        *value = joint->GetAxis();
}

// Takes the complete vector; there is no way to set a single component. A script that wants to
// change only y reads the axis, edits its copy and sends all three values back.
void Joint_INTERNAL_set_axis(MonoObject* self, const Vector3f* value)
{
    // The pointer is read only after the joint has been found, and it is not tested for null. The
    // caller must therefore pass the address of a real struct whenever the joint exists.
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetAxis(*value);
}

// Returns the anchor in whatever space the joint keeps it; no transform is applied on the way out,
// and the setter applies none on the way in.
void Joint_INTERNAL_get_anchor(MonoObject* self, Vector3f* value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        *value = joint->GetAnchor();
}

// Passes the vector on without normalising or transforming it, so a conversion between world and
// local coordinates has to be done by the script beforehand.
void Joint_INTERNAL_set_anchor(MonoObject* self, const Vector3f* value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetAnchor(*value);
}

// A single float fits in the return value, so this accessor needs no INTERNAL_ form and no pointer
// to caller storage.
float Joint_get_breakForce(MonoObject* self)
{
    Joint* joint = RequireNativeObject<Joint>(self);
    // The fallback equals a legal float, so a script that reads 0 cannot tell a stored force of 0
    // from a joint that was not found.
    return joint != nullptr ? joint->GetBreakForce() : 0.0f;
}

// No range is enforced at this level: zero, negative, infinite and NaN values are all forwarded as
// they come. Any limit on them has to live in the joint's own setter.
void Joint_set_breakForce(MonoObject* self, float value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetBreakForce(value);
}

// Force and torque thresholds have separate native accessors, so reading or writing one here makes
// no call that concerns the other.
float Joint_get_breakTorque(MonoObject* self)
{
    Joint* joint = RequireNativeObject<Joint>(self);
    return joint != nullptr ? joint->GetBreakTorque() : 0.0f;
}

// Changes the torque threshold alone; a script that wants a joint to resist both kinds of load has
// to set the break force as well.
void Joint_set_breakTorque(MonoObject* self, float value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetBreakTorque(value);
}

// Copies the whole motor description in one assignment. Whether the motor is switched on is not
// reported here; that flag has its own accessor, useMotor.
void HingeJoint_INTERNAL_get_motor(MonoObject* self, JointMotor* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        *value = hinge->GetMotor();
}

// Differs from the other struct setters in this group: it adjusts one field before forwarding, and
// therefore works on a local copy. It does not touch useMotor, so filling in a motor and enabling
// it are two separate calls.
void HingeJoint_INTERNAL_set_motor(MonoObject* self, const JointMotor* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
    {
        // The argument points to const data that belongs to the caller, so the field is changed in
        // a copy and the script's own struct stays as it was.
        JointMotor motor = *value;
        // Keeps only the low 16 bits of the field and reads them as a signed number, so whatever
        // the upper bits hold never reaches the joint. For example, 0x00010001 becomes 1,
        // 0x00010000 becomes 0, and 0x00008000 becomes -32768, which is still nonzero.
        motor.freeSpin = int16_t(motor.freeSpin & 0xFFFF);
        // Must come after the masking above, and must pass the copy: forwarding *value instead
        // would send the unmasked field.
        hinge->SetMotor(motor);
    }
}

// Returns the limits as one struct, whether or not they are in force; the getter does not consult
// useLimits.
void HingeJoint_INTERNAL_get_limits(MonoObject* self, JointLimits* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        *value = hinge->GetLimits();
}

// Replaces all limit fields together, so a script has to start from the current struct if it means
// to keep some of them. No comparison between a lower and an upper bound is made here.
void HingeJoint_INTERNAL_set_limits(MonoObject* self, const JointLimits* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetLimits(*value);
}

// The hinge's spring is a JointSpring struct and so uses the pointer form. This is unlike the
// property of the same name on SpringJoint, which is a plain float returned by value.
void HingeJoint_INTERNAL_get_spring(MonoObject* self, JointSpring* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        *value = hinge->GetSpring();
}

// Stores the spring settings without enabling them; useSpring is written through its own setter,
// and the two calls do not depend on each other here.
void HingeJoint_INTERNAL_set_spring(MonoObject* self, const JointSpring* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetSpring(*value);
}

// Booleans cross the boundary as ManagedBoolean instead of C++ bool, so the type must match what
// the managed side expects for a bool result.
ManagedBoolean HingeJoint_get_useMotor(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    // The order of the operands matters: && stops at a null hinge, so GetUseMotor is never called
    // on it. The result is a C++ bool, which converts to exactly 0 or 1.
    return hinge != nullptr && hinge->GetUseMotor();
}

// Switches the motor without passing any motor settings, so the hinge goes on with those it
// already has.
void HingeJoint_set_useMotor(MonoObject* self, ManagedBoolean value)
{
    // Comparing with 0 maps every nonzero value to true, so an incoming 2 counts as true just as 1
    // does, and the hinge only ever receives a proper bool.
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetUseMotor(value != 0);
}

// A hinge that is not found reads as having its limits off, the same answer as a hinge whose
// limits are disabled.
ManagedBoolean HingeJoint_get_useLimits(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    return hinge != nullptr && hinge->GetUseLimits();
}

// Only the flag is sent; the limit values are neither read nor cleared here, so a script can turn
// limits off and on again without passing them a second time.
void HingeJoint_set_useLimits(MonoObject* self, ManagedBoolean value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetUseLimits(value != 0);
}

// Reports the flag and not the presence of spring values: INTERNAL_get_spring can return filled-in
// settings while this returns false.
ManagedBoolean HingeJoint_get_useSpring(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    return hinge != nullptr && hinge->GetUseSpring();
}

// The three use... flags of a hinge are independent calls. Enabling the spring does not disable
// the motor here, so any rule about which one wins belongs to the native hinge.
void HingeJoint_set_useSpring(MonoObject* self, ManagedBoolean value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetUseSpring(value != 0);
}

// Read-only for scripts: the table has no setter for it. The value is asked from the hinge on each
// call and not cached, so two reads may differ.
float HingeJoint_get_velocity(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    return hinge != nullptr ? hinge->GetVelocity() : 0.0f;
}

// Also without a setter. The angle is returned in the unit and range the hinge reports, with no
// wrapping or conversion here.
float HingeJoint_get_angle(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    // A result of 0 can be a real angle as well as the fallback for a hinge that was not found.
    return hinge != nullptr ? hinge->GetAngle() : 0.0f;
}

// Here the local named spring is the joint itself, while the property spring is one of its float
// settings. Both belong to SpringJoint and have nothing to do with the JointSpring struct used by
// hinges.
float SpringJoint_get_spring(MonoObject* self)
{
    SpringJoint* spring = RequireNativeObject<SpringJoint>(self);
    return spring != nullptr ? spring->GetSpring() : 0.0f;
}

// Sets the spring value alone. The damper is a separate property, so a script that tunes both
// makes two calls and the joint holds the new spring with the old damper in between.
void SpringJoint_set_spring(MonoObject* self, float value)
{
    if (SpringJoint* spring = RequireNativeObject<SpringJoint>(self))
        spring->SetSpring(value);
}

// Uses the class SpringJoint for the lookup, not the base Joint, because the damper accessor is
// called on that class.
float SpringJoint_get_damper(MonoObject* self)
{
    SpringJoint* spring = RequireNativeObject<SpringJoint>(self);
    return spring != nullptr ? spring->GetDamper() : 0.0f;
}

// The number is forwarded unscaled and unchecked, so a negative damper is not stopped at this
// level.
void SpringJoint_set_damper(MonoObject* self, float value)
{
    if (SpringJoint* spring = RequireNativeObject<SpringJoint>(self))
        spring->SetDamper(value);
}

// The distance is independent of maxDistance here: neither getter looks at the other value or
// reorders the pair.
float SpringJoint_get_minDistance(MonoObject* self)
{
    SpringJoint* spring = RequireNativeObject<SpringJoint>(self);
    return spring != nullptr ? spring->GetMinDistance() : 0.0f;
}

// No check is made against maxDistance, so the order of two writes can matter. Moving a range from
// 1..2 to 3..4 by setting the minimum first sends 3 while the last maximum sent is still 2;
// setting the maximum first avoids that crossing.
void SpringJoint_set_minDistance(MonoObject* self, float value)
{
    if (SpringJoint* spring = RequireNativeObject<SpringJoint>(self))
        spring->SetMinDistance(value);
}

float SpringJoint_get_maxDistance(MonoObject* self)
{
    SpringJoint* spring = RequireNativeObject<SpringJoint>(self);
    return spring != nullptr ? spring->GetMaxDistance() : 0.0f;
}

// The counterpart of the minimum's setter, with the opposite safe order: when a range moves down,
// for example from 3..4 to 1..2, the minimum should be sent first so that the values sent never
// cross.
void SpringJoint_set_maxDistance(MonoObject* self, float value)
{
    if (SpringJoint* spring = RequireNativeObject<SpringJoint>(self))
        spring->SetMaxDistance(value);
}

// The managed property swingAxis is read through the native accessor of the same name. The main
// axis is not available here; it goes through the functions registered for Joint.
void CharacterJoint_INTERNAL_get_swingAxis(MonoObject* self, Vector3f* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        *value = joint->GetSwingAxis();
}

void CharacterJoint_INTERNAL_set_swingAxis(MonoObject* self, const Vector3f* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        joint->SetSecondaryAxis(*value);
}

// The twist range is split into two properties, low and high, each a full SoftJointLimit struct.
// Reading the range therefore takes two calls, and each one copies a whole struct.
void CharacterJoint_INTERNAL_get_lowTwistLimit(MonoObject* self, SoftJointLimit* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        *value = joint->GetLowTwistLimit();
}

// Sends the low end without comparing it to the high end, so a script that moves both ends passes
// through a state with one new and one old value.
void CharacterJoint_INTERNAL_set_lowTwistLimit(MonoObject* self, const SoftJointLimit* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        joint->SetLowTwistLimit(*value);
}

void CharacterJoint_INTERNAL_get_highTwistLimit(MonoObject* self, SoftJointLimit* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        *value = joint->GetHighTwistLimit();
}

// The high end has its own native setter. Low and high take the same struct type, so the compiler
// would not notice if the two were swapped; the names in the function and its table row have to be
// kept in step by hand.
void CharacterJoint_INTERNAL_set_highTwistLimit(MonoObject* self, const SoftJointLimit* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        joint->SetHighTwistLimit(*value);
}

// Unlike twist, each swing limit is a single struct and not a low and high pair.
void CharacterJoint_INTERNAL_get_swing1Limit(MonoObject* self, SoftJointLimit* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        *value = joint->GetSwing1Limit();
}

void CharacterJoint_INTERNAL_set_swing1Limit(MonoObject* self, const SoftJointLimit* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        joint->SetSwing1Limit(*value);
}

void CharacterJoint_INTERNAL_get_swing2Limit(MonoObject* self, SoftJointLimit* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        *value = joint->GetSwing2Limit();
}

// Independent of swing1Limit: each setter replaces one limit as a whole and leaves the other one
// alone.
void CharacterJoint_INTERNAL_set_swing2Limit(MonoObject* self, const SoftJointLimit* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        joint->SetSwing2Limit(*value);
}

void CharacterJoint_INTERNAL_get_targetRotation(MonoObject* self, Quaternionf* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        *value = joint->GetTargetRotation();
}

// The quaternion is forwarded as received and is not normalised here, so a script that builds one
// by hand is responsible for its length.
void CharacterJoint_INTERNAL_set_targetRotation(MonoObject* self, const Quaternionf* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        joint->SetTargetRotation(*value);
}

void CharacterJoint_INTERNAL_get_targetAngularVelocity(MonoObject* self, Vector3f* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        *value = joint->GetTargetAngularVelocity();
}

// Supplies only the target. The drive that acts on the joint's rotation is a separate struct, set
// through rotationDrive.
void CharacterJoint_INTERNAL_set_targetAngularVelocity(MonoObject* self, const Vector3f* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        joint->SetTargetAngularVelocity(*value);
}

void CharacterJoint_INTERNAL_get_rotationDrive(MonoObject* self, JointDrive* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        *value = joint->GetRotationDrive();
}

// A CharacterJoint has one rotation drive with its own native setter, whereas ConfigurableJoint
// selects among several drives with an index. The struct type, JointDrive, is the same for both.
void CharacterJoint_INTERNAL_set_rotationDrive(MonoObject* self, const JointDrive* value)
{
    if (CharacterJoint* joint = RequireNativeObject<CharacterJoint>(self))
        joint->SetRotationDrive(*value);
}

void ConfigurableJoint_INTERNAL_get_secondaryAxis(MonoObject* self, Vector3f* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetSecondaryAxis();
}

// The vector is sent on without being made perpendicular to the main axis or normalised at this
// level.
void ConfigurableJoint_INTERNAL_set_secondaryAxis(MonoObject* self, const Vector3f* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetSecondaryAxis(*value);
}

// The first of six motion properties that share one native getter and differ only in the
// enumerator passed. Managed code sees separate properties, while the native joint sees one
// indexed by degree of freedom.
int32_t ConfigurableJoint_get_xMotion(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    // The motion setting travels as a plain int32_t. The fallback 0 is also a possible setting, so
    // it does not signal an error.
    return joint != nullptr ? joint->GetMotion(ConfigurableJoint::kX) : 0;
}

// The number is not checked against the valid motion settings, so an out-of-range integer cast to
// the managed enum would be forwarded as it is. The enumerator must be the same one the getter
// uses, or the property would read one axis and write another.
void ConfigurableJoint_set_xMotion(MonoObject* self, int32_t value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetMotion(ConfigurableJoint::kX, value);
}

int32_t ConfigurableJoint_get_yMotion(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetMotion(ConfigurableJoint::kY) : 0;
}

void ConfigurableJoint_set_yMotion(MonoObject* self, int32_t value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetMotion(ConfigurableJoint::kY, value);
}

// Completes the three linear axes; the three angular ones follow with the same accessor and other
// enumerators.
int32_t ConfigurableJoint_get_zMotion(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetMotion(ConfigurableJoint::kZ) : 0;
}

void ConfigurableJoint_set_zMotion(MonoObject* self, int32_t value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetMotion(ConfigurableJoint::kZ, value);
}

// Angular motion goes through the same GetMotion call as linear motion, so the enumerator alone
// decides whether a translation or a rotation is read.
int32_t ConfigurableJoint_get_angularXMotion(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetMotion(ConfigurableJoint::kAngularX) : 0;
}

void ConfigurableJoint_set_angularXMotion(MonoObject* self, int32_t value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetMotion(ConfigurableJoint::kAngularX, value);
}

int32_t ConfigurableJoint_get_angularYMotion(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetMotion(ConfigurableJoint::kAngularY) : 0;
}

void ConfigurableJoint_set_angularYMotion(MonoObject* self, int32_t value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetMotion(ConfigurableJoint::kAngularY, value);
}

int32_t ConfigurableJoint_get_angularZMotion(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetMotion(ConfigurableJoint::kAngularZ) : 0;
}

// Changes one degree of freedom per call. Locking or freeing a joint entirely takes six calls, and
// there is no combined setter in the table.
void ConfigurableJoint_set_angularZMotion(MonoObject* self, int32_t value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetMotion(ConfigurableJoint::kAngularZ, value);
}

// There is one linear limit, not one each for x, y and z, so the three linear axes have no
// separate limit properties. GetLimit picks it by enumerator, as it does the angular limits.
void ConfigurableJoint_INTERNAL_get_linearLimit(MonoObject* self, SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetLimit(ConfigurableJoint::kLinearLimit);
}

// Setting a limit does not change the motion settings; this function makes no call to SetMotion,
// so a script has to choose the matching motion itself.
void ConfigurableJoint_INTERNAL_set_linearLimit(MonoObject* self, const SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetLimit(ConfigurableJoint::kLinearLimit, *value);
}

// Rotation about x has separate low and high limits, while y and z each have a single one. That is
// why there are four angular limit properties for three axes.
void ConfigurableJoint_INTERNAL_get_lowAngularXLimit(MonoObject* self, SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetLimit(ConfigurableJoint::kLowAngularXLimit);
}

void ConfigurableJoint_INTERNAL_set_lowAngularXLimit(MonoObject* self, const SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetLimit(ConfigurableJoint::kLowAngularXLimit, *value);
}

void ConfigurableJoint_INTERNAL_get_highAngularXLimit(MonoObject* self, SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetLimit(ConfigurableJoint::kHighAngularXLimit);
}

// Independent of the low limit; the two are not compared or swapped here if they arrive in the
// wrong order.
void ConfigurableJoint_INTERNAL_set_highAngularXLimit(MonoObject* self, const SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetLimit(ConfigurableJoint::kHighAngularXLimit, *value);
}

void ConfigurableJoint_INTERNAL_get_angularYLimit(MonoObject* self, SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetLimit(ConfigurableJoint::kAngularYLimit);
}

// One struct serves for this axis, so no separate low bound can be sent through this property.
void ConfigurableJoint_INTERNAL_set_angularYLimit(MonoObject* self, const SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetLimit(ConfigurableJoint::kAngularYLimit, *value);
}

void ConfigurableJoint_INTERNAL_get_angularZLimit(MonoObject* self, SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetLimit(ConfigurableJoint::kAngularZLimit);
}

void ConfigurableJoint_INTERNAL_set_angularZLimit(MonoObject* self, const SoftJointLimit* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetLimit(ConfigurableJoint::kAngularZLimit, *value);
}

// Target position and target velocity are properties of their own, apart from the drives: these
// functions neither read a drive nor check that one is configured.
void ConfigurableJoint_INTERNAL_get_targetPosition(MonoObject* self, Vector3f* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetTargetPosition();
}

// The position is not converted between spaces here, even when configuredInWorldSpace is set; the
// vector goes to the joint exactly as the script gave it.
void ConfigurableJoint_INTERNAL_set_targetPosition(MonoObject* self, const Vector3f* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetTargetPosition(*value);
}

void ConfigurableJoint_INTERNAL_get_targetVelocity(MonoObject* self, Vector3f* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetTargetVelocity();
}

void ConfigurableJoint_INTERNAL_set_targetVelocity(MonoObject* self, const Vector3f* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetTargetVelocity(*value);
}

// The drives form the third indexed family after motions and limits: GetDrive and SetDrive take an
// enumerator that names the drive. Adding a drive property means adding a getter, a setter and a
// table row for each.
void ConfigurableJoint_INTERNAL_get_xDrive(MonoObject* self, JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetDrive(ConfigurableJoint::kXDrive);
}

// Replaces the complete JointDrive for this axis. To change one field, a script reads the struct,
// edits it and writes it back, because no property exposes a single field.
void ConfigurableJoint_INTERNAL_set_xDrive(MonoObject* self, const JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetDrive(ConfigurableJoint::kXDrive, *value);
}

void ConfigurableJoint_INTERNAL_get_yDrive(MonoObject* self, JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetDrive(ConfigurableJoint::kYDrive);
}

void ConfigurableJoint_INTERNAL_set_yDrive(MonoObject* self, const JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetDrive(ConfigurableJoint::kYDrive, *value);
}

void ConfigurableJoint_INTERNAL_get_zDrive(MonoObject* self, JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetDrive(ConfigurableJoint::kZDrive);
}

// The enumerator comes from the drive group, not the motion group: kZDrive here, kZ for zMotion.
// The two select different settings for the same axis.
void ConfigurableJoint_INTERNAL_set_zDrive(MonoObject* self, const JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetDrive(ConfigurableJoint::kZDrive, *value);
}

// Same property name as on CharacterJoint, but with its own function, because the lookup asks for
// ConfigurableJoint and each managed class has its own table row.
void ConfigurableJoint_INTERNAL_get_targetRotation(MonoObject* self, Quaternionf* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetTargetRotation();
}

void ConfigurableJoint_INTERNAL_set_targetRotation(MonoObject* self, const Quaternionf* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetTargetRotation(*value);
}

void ConfigurableJoint_INTERNAL_get_targetAngularVelocity(MonoObject* self, Vector3f* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetTargetAngularVelocity();
}

void ConfigurableJoint_INTERNAL_set_targetAngularVelocity(MonoObject* self, const Vector3f* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetTargetAngularVelocity(*value);
}

// Returned as a bare integer for the managed enum. Reading the mode does not read any drive; the
// angular X, angular YZ and slerp drives below are each fetched on their own.
int32_t ConfigurableJoint_get_rotationDriveMode(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetRotationDriveMode() : 0;
}

// Only the mode is changed. All angular drive structs can be set whichever mode is chosen, as
// their setters here do not consult it.
void ConfigurableJoint_set_rotationDriveMode(MonoObject* self, int32_t value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetRotationDriveMode(value);
}

void ConfigurableJoint_INTERNAL_get_angularXDrive(MonoObject* self, JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetDrive(ConfigurableJoint::kAngularXDrive);
}

void ConfigurableJoint_INTERNAL_set_angularXDrive(MonoObject* self, const JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetDrive(ConfigurableJoint::kAngularXDrive, *value);
}

// Y and Z rotation share this one drive, so a script cannot give them different settings through
// these properties, although their motions and limits are separate.
void ConfigurableJoint_INTERNAL_get_angularYZDrive(MonoObject* self, JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetDrive(ConfigurableJoint::kAngularYZDrive);
}

void ConfigurableJoint_INTERNAL_set_angularYZDrive(MonoObject* self, const JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetDrive(ConfigurableJoint::kAngularYZDrive, *value);
}

void ConfigurableJoint_INTERNAL_get_slerpDrive(MonoObject* self, JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        *value = joint->GetDrive(ConfigurableJoint::kSlerpDrive);
}

// Written like the per-axis drives, with its own enumerator, so setting it leaves the calls for
// angular X and YZ untouched.
void ConfigurableJoint_INTERNAL_set_slerpDrive(MonoObject* self, const JointDrive* value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetDrive(ConfigurableJoint::kSlerpDrive, *value);
}

int32_t ConfigurableJoint_get_projectionMode(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetProjectionMode() : 0;
}

// Passes the mode number on without a range check. Distance and angle are set separately, so
// changing the mode does not send new thresholds.
void ConfigurableJoint_set_projectionMode(MonoObject* self, int32_t value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetProjectionMode(value);
}

float ConfigurableJoint_get_projectionDistance(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetProjectionDistance() : 0.0f;
}

// Does not look at the projection mode, so the distance can be set before or after the mode as far
// as this function is concerned.
void ConfigurableJoint_set_projectionDistance(MonoObject* self, float value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetProjectionDistance(value);
}

float ConfigurableJoint_get_projectionAngle(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr ? joint->GetProjectionAngle() : 0.0f;
}

// The angle is forwarded in the unit the script used; no conversion between degrees and radians
// takes place here.
void ConfigurableJoint_set_projectionAngle(MonoObject* self, float value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetProjectionAngle(value);
}

ManagedBoolean ConfigurableJoint_get_configuredInWorldSpace(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr && joint->GetConfiguredInWorldSpace();
}

// Changes only the flag. Axes, anchors and targets already sent are not converted by this
// function, so a script that switches it may have to send them again in the new space.
void ConfigurableJoint_set_configuredInWorldSpace(MonoObject* self, ManagedBoolean value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetConfiguredInWorldSpace(value != 0);
}

ManagedBoolean ConfigurableJoint_get_swapBodies(MonoObject* self)
{
    ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self);
    return joint != nullptr && joint->GetSwapBodies();
}

// Forwards the flag and does not itself exchange any bodies: connectedBody is neither read nor
// written here.
void ConfigurableJoint_set_swapBodies(MonoObject* self, ManagedBoolean value)
{
    if (ConfigurableJoint* joint = RequireNativeObject<ConfigurableJoint>(self))
        joint->SetSwapBodies(value != 0);
}

namespace
{
// Each row pairs the full managed name with the native function, for example
// "VezerEngine.Joint::get_breakForce" with Joint_get_breakForce. VEZER_ICALL erases the function's
// type, so the compiler catches neither a misspelt name nor a getter placed in a setter's row;
// such a call would run with the wrong arguments. When a signature changes, the managed
// declaration has to change with it. The array has static storage, which the span below relies on.
const InternalCallEntry kJointCallEntries[] = {
    // VezerEngine.Joint
    {"VezerEngine.Joint::get_connectedBody", VEZER_ICALL(Joint_get_connectedBody)},
    {"VezerEngine.Joint::set_connectedBody", VEZER_ICALL(Joint_set_connectedBody)},
    {"VezerEngine.Joint::INTERNAL_get_axis", VEZER_ICALL(Joint_INTERNAL_get_axis)},
    {"VezerEngine.Joint::INTERNAL_set_axis", VEZER_ICALL(Joint_INTERNAL_set_axis)},
    {"VezerEngine.Joint::INTERNAL_get_anchor", VEZER_ICALL(Joint_INTERNAL_get_anchor)},
    {"VezerEngine.Joint::INTERNAL_set_anchor", VEZER_ICALL(Joint_INTERNAL_set_anchor)},
    {"VezerEngine.Joint::get_breakForce", VEZER_ICALL(Joint_get_breakForce)},
    {"VezerEngine.Joint::set_breakForce", VEZER_ICALL(Joint_set_breakForce)},
    {"VezerEngine.Joint::get_breakTorque", VEZER_ICALL(Joint_get_breakTorque)},
    {"VezerEngine.Joint::set_breakTorque", VEZER_ICALL(Joint_set_breakTorque)},
    // VezerEngine.HingeJoint
    {"VezerEngine.HingeJoint::INTERNAL_get_motor", VEZER_ICALL(HingeJoint_INTERNAL_get_motor)},
    {"VezerEngine.HingeJoint::INTERNAL_set_motor", VEZER_ICALL(HingeJoint_INTERNAL_set_motor)},
    {"VezerEngine.HingeJoint::INTERNAL_get_limits", VEZER_ICALL(HingeJoint_INTERNAL_get_limits)},
    {"VezerEngine.HingeJoint::INTERNAL_set_limits", VEZER_ICALL(HingeJoint_INTERNAL_set_limits)},
    {"VezerEngine.HingeJoint::INTERNAL_get_spring", VEZER_ICALL(HingeJoint_INTERNAL_get_spring)},
    {"VezerEngine.HingeJoint::INTERNAL_set_spring", VEZER_ICALL(HingeJoint_INTERNAL_set_spring)},
    {"VezerEngine.HingeJoint::get_useMotor", VEZER_ICALL(HingeJoint_get_useMotor)},
    {"VezerEngine.HingeJoint::set_useMotor", VEZER_ICALL(HingeJoint_set_useMotor)},
    {"VezerEngine.HingeJoint::get_useLimits", VEZER_ICALL(HingeJoint_get_useLimits)},
    {"VezerEngine.HingeJoint::set_useLimits", VEZER_ICALL(HingeJoint_set_useLimits)},
    {"VezerEngine.HingeJoint::get_useSpring", VEZER_ICALL(HingeJoint_get_useSpring)},
    {"VezerEngine.HingeJoint::set_useSpring", VEZER_ICALL(HingeJoint_set_useSpring)},
    {"VezerEngine.HingeJoint::get_velocity", VEZER_ICALL(HingeJoint_get_velocity)},
    {"VezerEngine.HingeJoint::get_angle", VEZER_ICALL(HingeJoint_get_angle)},
    // VezerEngine.SpringJoint
    {"VezerEngine.SpringJoint::get_spring", VEZER_ICALL(SpringJoint_get_spring)},
    {"VezerEngine.SpringJoint::set_spring", VEZER_ICALL(SpringJoint_set_spring)},
    {"VezerEngine.SpringJoint::get_damper", VEZER_ICALL(SpringJoint_get_damper)},
    {"VezerEngine.SpringJoint::set_damper", VEZER_ICALL(SpringJoint_set_damper)},
    {"VezerEngine.SpringJoint::get_minDistance", VEZER_ICALL(SpringJoint_get_minDistance)},
    {"VezerEngine.SpringJoint::set_minDistance", VEZER_ICALL(SpringJoint_set_minDistance)},
    {"VezerEngine.SpringJoint::get_maxDistance", VEZER_ICALL(SpringJoint_get_maxDistance)},
    {"VezerEngine.SpringJoint::set_maxDistance", VEZER_ICALL(SpringJoint_set_maxDistance)},
    // VezerEngine.CharacterJoint
    {"VezerEngine.CharacterJoint::INTERNAL_get_swingAxis", VEZER_ICALL(CharacterJoint_INTERNAL_get_swingAxis)},
    {"VezerEngine.CharacterJoint::INTERNAL_set_swingAxis", VEZER_ICALL(CharacterJoint_INTERNAL_set_swingAxis)},
    {"VezerEngine.CharacterJoint::INTERNAL_get_lowTwistLimit", VEZER_ICALL(CharacterJoint_INTERNAL_get_lowTwistLimit)},
    {"VezerEngine.CharacterJoint::INTERNAL_set_lowTwistLimit", VEZER_ICALL(CharacterJoint_INTERNAL_set_lowTwistLimit)},
    {"VezerEngine.CharacterJoint::INTERNAL_get_highTwistLimit", VEZER_ICALL(CharacterJoint_INTERNAL_get_highTwistLimit)},
    {"VezerEngine.CharacterJoint::INTERNAL_set_highTwistLimit", VEZER_ICALL(CharacterJoint_INTERNAL_set_highTwistLimit)},
    {"VezerEngine.CharacterJoint::INTERNAL_get_swing1Limit", VEZER_ICALL(CharacterJoint_INTERNAL_get_swing1Limit)},
    {"VezerEngine.CharacterJoint::INTERNAL_set_swing1Limit", VEZER_ICALL(CharacterJoint_INTERNAL_set_swing1Limit)},
    {"VezerEngine.CharacterJoint::INTERNAL_get_swing2Limit", VEZER_ICALL(CharacterJoint_INTERNAL_get_swing2Limit)},
    {"VezerEngine.CharacterJoint::INTERNAL_set_swing2Limit", VEZER_ICALL(CharacterJoint_INTERNAL_set_swing2Limit)},
    {"VezerEngine.CharacterJoint::INTERNAL_get_targetRotation", VEZER_ICALL(CharacterJoint_INTERNAL_get_targetRotation)},
    {"VezerEngine.CharacterJoint::INTERNAL_set_targetRotation", VEZER_ICALL(CharacterJoint_INTERNAL_set_targetRotation)},
    {"VezerEngine.CharacterJoint::INTERNAL_get_targetAngularVelocity", VEZER_ICALL(CharacterJoint_INTERNAL_get_targetAngularVelocity)},
    {"VezerEngine.CharacterJoint::INTERNAL_set_targetAngularVelocity", VEZER_ICALL(CharacterJoint_INTERNAL_set_targetAngularVelocity)},
    {"VezerEngine.CharacterJoint::INTERNAL_get_rotationDrive", VEZER_ICALL(CharacterJoint_INTERNAL_get_rotationDrive)},
    {"VezerEngine.CharacterJoint::INTERNAL_set_rotationDrive", VEZER_ICALL(CharacterJoint_INTERNAL_set_rotationDrive)},
    // VezerEngine.ConfigurableJoint
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_secondaryAxis", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_secondaryAxis)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_secondaryAxis", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_secondaryAxis)},
    {"VezerEngine.ConfigurableJoint::get_xMotion", VEZER_ICALL(ConfigurableJoint_get_xMotion)},
    {"VezerEngine.ConfigurableJoint::set_xMotion", VEZER_ICALL(ConfigurableJoint_set_xMotion)},
    {"VezerEngine.ConfigurableJoint::get_yMotion", VEZER_ICALL(ConfigurableJoint_get_yMotion)},
    {"VezerEngine.ConfigurableJoint::set_yMotion", VEZER_ICALL(ConfigurableJoint_set_yMotion)},
    {"VezerEngine.ConfigurableJoint::get_zMotion", VEZER_ICALL(ConfigurableJoint_get_zMotion)},
    {"VezerEngine.ConfigurableJoint::set_zMotion", VEZER_ICALL(ConfigurableJoint_set_zMotion)},
    {"VezerEngine.ConfigurableJoint::get_angularXMotion", VEZER_ICALL(ConfigurableJoint_get_angularXMotion)},
    {"VezerEngine.ConfigurableJoint::set_angularXMotion", VEZER_ICALL(ConfigurableJoint_set_angularXMotion)},
    {"VezerEngine.ConfigurableJoint::get_angularYMotion", VEZER_ICALL(ConfigurableJoint_get_angularYMotion)},
    {"VezerEngine.ConfigurableJoint::set_angularYMotion", VEZER_ICALL(ConfigurableJoint_set_angularYMotion)},
    {"VezerEngine.ConfigurableJoint::get_angularZMotion", VEZER_ICALL(ConfigurableJoint_get_angularZMotion)},
    {"VezerEngine.ConfigurableJoint::set_angularZMotion", VEZER_ICALL(ConfigurableJoint_set_angularZMotion)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_linearLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_linearLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_linearLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_linearLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_lowAngularXLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_lowAngularXLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_lowAngularXLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_lowAngularXLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_highAngularXLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_highAngularXLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_highAngularXLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_highAngularXLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_angularYLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_angularYLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_angularYLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_angularYLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_angularZLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_angularZLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_angularZLimit", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_angularZLimit)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_targetPosition", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_targetPosition)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_targetPosition", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_targetPosition)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_targetVelocity", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_targetVelocity)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_targetVelocity", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_targetVelocity)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_xDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_xDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_xDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_xDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_yDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_yDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_yDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_yDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_zDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_zDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_zDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_zDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_targetRotation", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_targetRotation)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_targetRotation", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_targetRotation)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_targetAngularVelocity", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_targetAngularVelocity)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_targetAngularVelocity", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_targetAngularVelocity)},
    {"VezerEngine.ConfigurableJoint::get_rotationDriveMode", VEZER_ICALL(ConfigurableJoint_get_rotationDriveMode)},
    {"VezerEngine.ConfigurableJoint::set_rotationDriveMode", VEZER_ICALL(ConfigurableJoint_set_rotationDriveMode)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_angularXDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_angularXDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_angularXDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_angularXDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_angularYZDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_angularYZDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_angularYZDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_angularYZDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_get_slerpDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_get_slerpDrive)},
    {"VezerEngine.ConfigurableJoint::INTERNAL_set_slerpDrive", VEZER_ICALL(ConfigurableJoint_INTERNAL_set_slerpDrive)},
    {"VezerEngine.ConfigurableJoint::get_projectionMode", VEZER_ICALL(ConfigurableJoint_get_projectionMode)},
    {"VezerEngine.ConfigurableJoint::set_projectionMode", VEZER_ICALL(ConfigurableJoint_set_projectionMode)},
    {"VezerEngine.ConfigurableJoint::get_projectionDistance", VEZER_ICALL(ConfigurableJoint_get_projectionDistance)},
    {"VezerEngine.ConfigurableJoint::set_projectionDistance", VEZER_ICALL(ConfigurableJoint_set_projectionDistance)},
    {"VezerEngine.ConfigurableJoint::get_projectionAngle", VEZER_ICALL(ConfigurableJoint_get_projectionAngle)},
    {"VezerEngine.ConfigurableJoint::set_projectionAngle", VEZER_ICALL(ConfigurableJoint_set_projectionAngle)},
    {"VezerEngine.ConfigurableJoint::get_configuredInWorldSpace", VEZER_ICALL(ConfigurableJoint_get_configuredInWorldSpace)},
    {"VezerEngine.ConfigurableJoint::set_configuredInWorldSpace", VEZER_ICALL(ConfigurableJoint_set_configuredInWorldSpace)},
    {"VezerEngine.ConfigurableJoint::get_swapBodies", VEZER_ICALL(ConfigurableJoint_get_swapBodies)},
    {"VezerEngine.ConfigurableJoint::set_swapBodies", VEZER_ICALL(ConfigurableJoint_set_swapBodies)},
};
} // namespace

// The span holds only the array's address and its length, which comes from the array type, so a
// new row needs no count to be updated. The extern declaration in InternalCalls.h gives this const
// external linkage; without it the name would be local to this file and could not be linked from
// elsewhere.
const InternalCallTable kJointInternalCalls = kJointCallEntries;
