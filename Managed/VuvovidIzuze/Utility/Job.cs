using System;

namespace VuvovidIzuze.Utility
{
// A job made of two optional delegates; a missing one does nothing.
public class Job : IJob
{
    public Job() {}

    public Job(Action run, Action undo)
    {
        RunAction = run;
        UndoAction = undo;
    }

    public Action RunAction { get; set; }
    public Action UndoAction { get; set; }

    public void Run()
    {
        if (RunAction != null)
            RunAction();
    }

    public void Undo()
    {
        if (UndoAction != null)
            UndoAction();
    }
}
}
