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
            return Marshal.SizeOf(typeof(JointMotor)) + "," + Marshal.SizeOf(typeof(JointSpring)) + "," + Marshal.SizeOf(typeof(JointLimits)) + "," +
                   motor.freeSpin;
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
    }
}
