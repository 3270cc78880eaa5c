using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A physics joint turning about one axis, with limits, a spring and a motor; degrees.
    public partial class HingeJoint : Joint
    {
        public HingeJoint() { }

        public JointMotor motor
        {
            get
            {
                JointMotor value = new JointMotor();
                INTERNAL_get_motor(out value);
                return value;
            }
            set { INTERNAL_set_motor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_motor(out JointMotor value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_motor(ref JointMotor value);

        public JointLimits limits
        {
            get
            {
                JointLimits value = new JointLimits();
                INTERNAL_get_limits(out value);
                return value;
            }
            set { INTERNAL_set_limits(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_limits(out JointLimits value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_limits(ref JointLimits value);

        public JointSpring spring
        {
            get
            {
                JointSpring value = new JointSpring();
                INTERNAL_get_spring(out value);
                return value;
            }
            set { INTERNAL_set_spring(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_spring(out JointSpring value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_spring(ref JointSpring value);

        public extern bool useMotor
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool useLimits
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool useSpring
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float velocity
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float angle
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
