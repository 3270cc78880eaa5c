using System;
using System.Collections.Generic;

namespace VuvovidIzuze.Utility
{
// The ordered start-up jobs of a service. RunAll runs them in order; when one fails, the jobs that
// ran before it are undone (in list order) before its exception leaves, so a failed start-up leaves
// nothing registered. UndoAll undoes every job, also in list order.
public class JobList
{
    private readonly List<IJob> jobs = new List<IJob>();
    private int ran;

    public event Action<IJob> JobRunning;
    public event Action<IJob> JobRan;
    public event Action<IJob> JobUndoing;
    public event Action<IJob> JobUndone;

    public int Count { get { return jobs.Count; } }

    public void Add(IJob job) { jobs.Add(job); }

    public void RunAll()
    {
        ran = 0;
        try
        {
            foreach (IJob job in jobs)
            {
                Raise(JobRunning, job);
                job.Run();
                ran++;
                Raise(JobRan, job);
            }
        }
        catch
        {
            UndoRan();
            throw;
        }
    }

    public void UndoAll()
    {
        ran = jobs.Count;
        UndoRan();
    }

    private void UndoRan()
    {
        int count = ran;
        ran = 0;
        for (int i = 0; i < count; i++)
        {
            Raise(JobUndoing, jobs[i]);
            jobs[i].Undo();
            Raise(JobUndone, jobs[i]);
        }
    }

    private static void Raise(Action<IJob> handler, IJob job)
    {
        if (handler != null)
            handler(job);
    }
}
}
