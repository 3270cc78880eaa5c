using System;
using System.Threading;
using VezerEngine;

namespace VezerTests
{
    // Scripts of the player program's own runs (Tests/Classes).

    // From frame spinAtFrame on, Update never returns: a frame that does not end.
    public class SpinInUpdate : MonoBehaviour
    {
        public int spinAtFrame = 3;
        private int frames;

        void Update()
        {
            if (++frames < spinAtFrame)
                return;
            Debug.Log("SpinInUpdate spinning at frame " + frames);
            long turns = 0;
            while (true)
                turns++;
        }
    }

    // Starts a thread of its own whose exception nobody catches, then goes on logging its frames.
    public class ThreadThrower : MonoBehaviour
    {
        private int frames;

        void Start()
        {
            Thread thrower = new Thread(() => { throw new InvalidOperationException("thrown on the script's own thread"); });
            thrower.Start();
            thrower.Join();
            Debug.Log("ThreadThrower: its thread has ended");
        }

        void Update()
        {
            frames++;
            if (frames % 10 == 0)
                Debug.Log("ThreadThrower frame " + frames);
        }
    }
}
