// Actions that any thread queues and the main thread runs, in order, once each, in the next
// frame's Update. The queue is swapped out under the lock and run outside it, so an action may
// queue another one (it runs in the next frame) and a worker never waits for a batch to run. An
// action that throws is logged and the next one runs.
using System;
using System.Collections.Generic;
using VezerEngine;

[AddedAtRunTime]
public class RestMainThreadQueue : MonoBehaviour
{
    private readonly object gate = new object();
    private Queue<Action> actions = new Queue<Action>();

    public void Enqueue(Action action)
    {
        lock (gate)
            actions.Enqueue(action);
    }

    public void Update()
    {
        Queue<Action> batch;
        lock (gate)
        {
            if (actions.Count == 0)
                return;
            batch = actions;
            actions = new Queue<Action>();
        }
        while (batch.Count > 0)
        {
            Action action = batch.Dequeue();
            try
            {
                action();
            }
            catch (Exception e)
            {
                Debug.LogError("RestMainThreadQueue: a queued action failed: " + e);
            }
        }
    }
}
