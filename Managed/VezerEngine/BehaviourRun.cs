using System;
using System.Reflection;

namespace VezerEngine
{
    // The managed half of the engine's behaviour runs (Runtime/Mono/BehaviourRunner.h): one runner
    // per script method of a pass, which calls that method on a run of behaviours with one call from
    // the engine. The engine fills the target array before each run.
    internal abstract class BehaviourRun
    {
        // As many targets as the engine hands over at most (BehaviourRunner::kMaxRun; the engine
        // also stops at this array's length).
        internal const int kMaxRun = 256;

        // The runner of an instance method without parameters or result, declared by a class; the
        // reflection happens here, once per method.
        internal static BehaviourRun Create(MethodInfo method)
        {
            Type runType = typeof(BehaviourRun<>).MakeGenericType(method.DeclaringType);
            return (BehaviourRun)Activator.CreateInstance(runType, BindingFlags.Instance | BindingFlags.NonPublic, null, new object[] { method }, null);
        }

        // Calls the method on targets 0 .. count - 1 in order. Before each call it stores the target's
        // list node in the engine's walk (visited) and the number of calls begun (called); after
        // each it stops when the engine's count of behaviour pass changes moved. An exception leaves
        // here for the engine to log. The targets are cleared on the way out.
        internal abstract unsafe void Run(int count, IntPtr* nodes, IntPtr* visited, uint* changes, int* called);
    }

    internal sealed class BehaviourRun<T> : BehaviourRun where T : class
    {
        private readonly Action<T> m_Call;
        // Read by the engine at its field offset.
        private readonly T[] m_Targets = new T[kMaxRun];

        private BehaviourRun(MethodInfo method)
        {
            m_Call = (Action<T>)Delegate.CreateDelegate(typeof(Action<T>), method);
        }

        internal override unsafe void Run(int count, IntPtr* nodes, IntPtr* visited, uint* changes, int* called)
        {
            T[] targets = m_Targets;
            Action<T> call = m_Call;
            uint before = *changes;
            try
            {
                for (int i = 0; i < count; ++i)
                {
                    *visited = nodes[i];
                    *called = i + 1;
                    call(targets[i]);
                    if (*changes != before)
                        return;
                }
            }
            finally
            {
                Array.Clear(targets, 0, count);
            }
        }
    }
}
