using System;
using System.Runtime.InteropServices;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Joints as scripts use them; answers are values or "exception type|message", groups joined
    // with ";".
    public static class JointCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // The records' sizes as the engine lays them out.
        public static string Records()
        {
            JointMotor motor = new JointMotor();
            motor.freeSpin = true;
            SoftJointLimit limit = new SoftJointLimit();
            limit.bounciness = 0.5f;
            float alias = limit.bouncinessAlias;
            limit.bouncinessAlias = 0.25f;
            return Marshal.SizeOf(typeof(JointMotor)) + "," + Marshal.SizeOf(typeof(JointSpring)) + "," + Marshal.SizeOf(typeof(JointLimits)) + "," +
                   motor.freeSpin + "," + Marshal.SizeOf(typeof(SoftJointLimit)) + "," + Marshal.SizeOf(typeof(JointDrive)) + "," + alias + "," +
                   limit.bounciness;
        }

        // A hinge's vectors, records, switches and break limits; the connected body both ways; an
        // inactive hinge's angle; a destroyed receiver.
        public static string Hinge()
        {
            GameObject door = new GameObject("Door");
            door.AddComponent<Rigidbody>();
            HingeJoint hinge = door.AddComponent<HingeJoint>();
            GameObject frame = new GameObject("Frame");
            Rigidbody frameBody = frame.AddComponent<Rigidbody>();
            StringBuilder text = new StringBuilder();
            hinge.axis = new Vector3(0f, 0f, 1f);
            hinge.anchor = new Vector3(0f, 0.5f, 0f);
            text.Append(hinge.axis.z + "," + hinge.anchor.y + ";");
            JointLimits limits = new JointLimits();
            limits.min = -400f;
            limits.max = 30f;
            limits.minBounce = 0.5f;
            hinge.useLimits = true;
            hinge.limits = limits;
            text.Append(hinge.limits.min + "," + hinge.limits.max + "," + hinge.limits.minBounce + "," + hinge.useLimits + ";");
            JointMotor motor = new JointMotor();
            motor.targetVelocity = 180f;
            motor.force = 5f;
            motor.freeSpin = true;
            hinge.motor = motor;
            JointSpring spring = new JointSpring();
            spring.spring = 3f;
            spring.targetPosition = 45f;
            hinge.spring = spring;
            text.Append(hinge.motor.targetVelocity + "," + hinge.motor.force + "," + hinge.motor.freeSpin + "," + hinge.spring.spring + "," +
                        hinge.spring.targetPosition + "," + hinge.useMotor + "," + hinge.useSpring + ";");
            text.Append((hinge.connectedBody == null) + ",");
            hinge.connectedBody = frameBody;
            text.Append(hinge.connectedBody.name + ",");
            hinge.connectedBody = null;
            text.Append((hinge.connectedBody == null) + ";");
            hinge.breakForce = 10f;
            text.Append(hinge.breakForce + "," + float.IsPositiveInfinity(hinge.breakTorque) + "," + hinge.angle + "," + hinge.velocity + ";");
            door.SetActive(false);
            text.Append(hinge.angle + ",");
            Object.DestroyImmediate(hinge);
            text.Append(Try(() => hinge.angle.ToString()) + "," + Try(() => { hinge.breakForce = 1f; return "set"; }));
            Object.DestroyImmediate(door);
            Object.DestroyImmediate(frame);
            return text.ToString();
        }

        // A spring joint's defaults and stored values, read also while inactive; a fixed joint.
        public static string Spring()
        {
            GameObject lamp = new GameObject("Lamp");
            lamp.AddComponent<Rigidbody>();
            SpringJoint spring = lamp.AddComponent<SpringJoint>();
            StringBuilder text = new StringBuilder();
            text.Append(spring.spring + "," + spring.damper + "," + spring.minDistance + "," + spring.maxDistance + ";");
            lamp.SetActive(false);
            spring.spring = 7f;
            spring.damper = 0.5f;
            spring.minDistance = 2f;
            spring.maxDistance = 1f;
            text.Append(spring.spring + "," + spring.damper + "," + spring.minDistance + "," + spring.maxDistance + ";");
            FixedJoint fixedJoint = lamp.AddComponent<FixedJoint>();
            text.Append(fixedJoint.axis.x + "," + (lamp.GetComponent<Joint>() == spring));
            Object.DestroyImmediate(lamp);
            return text.ToString();
        }

        static WheelCollider s_Wheel;

        // A wheel's stored settings, its kit-held torques and angle, and a cart body over a floor
        // for the ground hit that the test's steps give it.
        public static string Wheel()
        {
            GameObject floor = new GameObject("Floor");
            floor.AddComponent<BoxCollider>().size = new Vector3(20f, 1f, 20f);
            floor.transform.position = new Vector3(0f, -0.5f, 0f);
            GameObject car = new GameObject("Car");
            car.transform.position = new Vector3(0f, 0.4f, 0f);
            car.AddComponent<Rigidbody>().constraints = RigidbodyConstraints.FreezeRotation;
            s_Wheel = car.AddComponent<WheelCollider>();
            WheelCollider wheel = s_Wheel;
            StringBuilder text = new StringBuilder();
            text.Append(Marshal.SizeOf(typeof(WheelFrictionCurve)) + "," + wheel.radius + "," + wheel.suspensionDistance + "," + wheel.suspensionSpring.spring + "," +
                        wheel.mass + "," + wheel.forwardFriction.extremumValue + "," + wheel.sidewaysFriction.stiffnessFactor + ";");
            wheel.radius = 0.3f;
            wheel.suspensionDistance = 0.2f;
            JointSpring spring = new JointSpring();
            spring.spring = 500f;
            spring.damper = 50f;
            spring.targetPosition = 0.5f;
            wheel.suspensionSpring = spring;
            wheel.mass = 0f;
            WheelFrictionCurve curve = wheel.forwardFriction;
            curve.asymptoteValue = 5000f;
            wheel.forwardFriction = curve;
            wheel.center = new Vector3(0f, 0.1f, 0f);
            wheel.motorTorque = 2f;
            wheel.brakeTorque = 1f;
            wheel.steerAngle = 30f;
            text.Append(wheel.radius + "," + wheel.suspensionSpring.targetPosition + "," + wheel.mass + "," + wheel.forwardFriction.asymptoteValue + "," +
                        wheel.center.y + "," + wheel.motorTorque + "," + wheel.brakeTorque + "," + Mathf.Round(wheel.steerAngle) + "," + wheel.isGrounded);
            WheelHit hit = new WheelHit();
            text.Append("," + wheel.GetGroundHit(out hit) + "," + (hit.collider == null));
            wheel.motorTorque = 0f;
            wheel.brakeTorque = 0f;
            wheel.steerAngle = 0f;
            return text.ToString();
        }

        public static string WheelHitAfterSteps()
        {
            WheelHit hit;
            bool grounded = s_Wheel.GetGroundHit(out hit);
            string text = s_Wheel.isGrounded + "," + grounded + "," + hit.collider.name + "," + hit.normal.y + "," + hit.forwardDir.z + "," + (hit.force > 0f) + "," +
                          s_Wheel.rpm;
            Object.DestroyImmediate(s_Wheel.gameObject);
            Object.DestroyImmediate(GameObject.Find("Floor"));
            return text;
        }

        // A character joint's stored limits and swing axis, its engine-read target rotation (only
        // a live joint takes one) and drive.
        public static string Character()
        {
            GameObject limb = new GameObject("Limb");
            limb.AddComponent<Rigidbody>();
            CharacterJoint joint = limb.AddComponent<CharacterJoint>();
            StringBuilder text = new StringBuilder();
            text.Append(joint.lowTwistLimit.limit + "," + joint.highTwistLimit.limit + "," + joint.swing1Limit.limit + "," + joint.swingAxis.y + "," +
                        joint.rotationDrive.positionSpring + "," + joint.rotationDrive.maximumForce + ";");
            SoftJointLimit limit = new SoftJointLimit();
            limit.limit = 25f;
            limit.spring = 2f;
            joint.swing2Limit = limit;
            joint.swingAxis = new Vector3(0f, 0f, 1f);
            joint.targetRotation = new Quaternion(0f, 0f, 0f, 3f);
            JointDrive drive = new JointDrive();
            drive.mode = JointDriveMode.Position;
            drive.positionDamper = 4f;
            joint.rotationDrive = drive;
            joint.targetAngularVelocity = new Vector3(1f, 2f, 3f);
            text.Append(joint.swing2Limit.limit + "," + joint.swing2Limit.spring + "," + joint.swingAxis.z + "," + joint.targetRotation.w + "," +
                        joint.rotationDrive.mode + "," + joint.rotationDrive.positionDamper + "," + joint.targetAngularVelocity.z + ";");
            limb.SetActive(false);
            joint.targetRotation = new Quaternion(1f, 0f, 0f, 0f);
            text.Append(joint.targetRotation.x + "," + joint.targetRotation.w);
            Object.DestroyImmediate(limb);
            return text.ToString();
        }

        // A configurable joint's motions, limits, drives, targets and switches, all stored.
        public static string Configurable()
        {
            GameObject body = new GameObject("Body");
            body.AddComponent<Rigidbody>();
            ConfigurableJoint joint = body.AddComponent<ConfigurableJoint>();
            StringBuilder text = new StringBuilder();
            text.Append(joint.xMotion + "," + joint.angularZMotion + "," + joint.rotationDriveMode + "," + joint.projectionMode + "," +
                        joint.projectionDistance + "," + joint.projectionAngle + "," + joint.secondaryAxis.y + "," + (joint.xDrive.maximumForce > 1e38f) + ";");
            joint.yMotion = ConfigurableJointMotion.Locked;
            joint.angularXMotion = ConfigurableJointMotion.Limited;
            SoftJointLimit limit = new SoftJointLimit();
            limit.limit = -45f;
            joint.highAngularXLimit = limit;
            limit.limit = 0.5f;
            joint.linearLimit = limit;
            JointDrive drive = new JointDrive();
            drive.mode = JointDriveMode.PositionAndVelocity;
            drive.positionSpring = 9f;
            joint.slerpDrive = drive;
            joint.angularYZDrive = drive;
            joint.rotationDriveMode = RotationDriveMode.Slerp;
            joint.projectionMode = JointProjectionMode.PositionOnly;
            joint.projectionAngle = 30f;
            joint.targetPosition = new Vector3(0f, 1f, 0f);
            joint.targetVelocity = new Vector3(0f, 0f, 2f);
            joint.targetRotation = new Quaternion(0f, 0f, 2f, 2f);
            joint.configuredInWorldSpace = true;
            joint.swapBodies = true;
            text.Append(joint.yMotion + "," + joint.angularXMotion + "," + joint.highAngularXLimit.limit + "," + joint.linearLimit.limit + "," +
                        joint.slerpDrive.mode + "," + joint.angularYZDrive.positionSpring + "," + joint.rotationDriveMode + "," + joint.projectionMode + "," +
                        joint.projectionAngle + "," + joint.targetPosition.y + "," + joint.targetVelocity.z + "," + joint.targetRotation.z + "," +
                        joint.configuredInWorldSpace + "," + joint.swapBodies);
            Object.DestroyImmediate(body);
            return text.ToString();
        }
    }
}

namespace VezerTests
{
    // A character controller's script side: its properties, a move onto a floor and the hit it
    // hands to OnControllerColliderHit.
    public class ControllerHitRecorder : VezerEngine.MonoBehaviour
    {
        void OnControllerColliderHit(ControllerColliderHit hit)
        {
            bool before = hit.push;
            hit.push = true;
            Journal.Add(hit.collider.name + "," + hit.gameObject.name + "," + hit.transform.name + "," + (hit.rigidbody == null) + "," +
                        (hit.controller == GetComponent<CharacterController>()) + "," + hit.normal.y + "," + hit.moveDirection.y + "," +
                        (hit.moveLength > 0f) + "," + (hit.point.y < 0.01f) + "," + before + "," + hit.push);
        }

        public string Fall()
        {
            GameObject floor = new GameObject("Floor");
            BoxCollider box = floor.AddComponent<BoxCollider>();
            box.size = new Vector3(10f, 1f, 10f);
            floor.transform.position = new Vector3(0f, -0.5f, 0f);
            transform.position = new Vector3(0f, 2f, 0f);
            CharacterController controller = gameObject.AddComponent<CharacterController>();
            StringBuilder text = new StringBuilder();
            text.Append(controller.radius + "," + controller.height + "," + controller.slopeLimit + "," + controller.stepOffset + "," +
                        controller.detectCollisions + "," + controller.center.y + "," + controller.isGrounded + "," + controller.collisionFlags + ";");
            controller.radius = 0.4f;
            controller.height = 1.8f;
            controller.center = new Vector3(0f, 0.1f, 0f);
            controller.slopeLimit = 50f;
            controller.stepOffset = 0.25f;
            controller.detectCollisions = false;
            controller.detectCollisions = true;
            text.Append(controller.radius + "," + controller.height + "," + controller.center.y + "," + controller.slopeLimit + "," + controller.stepOffset + "," +
                        controller.detectCollisions + ";");
            CollisionFlags flags = controller.Move(new Vector3(0f, -3f, 0f));
            text.Append(flags + "," + controller.isGrounded + "," + (controller.collisionFlags == CollisionFlags.Below) + "," + (controller.velocity.y < 0f) + "," +
                        controller.SimpleMove(new Vector3(1f, 0f, 0f)));
            Object.DestroyImmediate(controller);
            text.Append(";" + MeshApiCalls.Try(() => controller.isGrounded.ToString()));
            Object.DestroyImmediate(floor);
            return text.ToString();
        }
    }
}
