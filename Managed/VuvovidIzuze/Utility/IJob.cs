namespace VuvovidIzuze.Utility
{
// A step of a service's start-up that can be taken back.
public interface IJob
{
    void Run();
    void Undo();
}
}
