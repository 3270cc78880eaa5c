namespace VezerEngine
{
    // How carefully an agent avoids others: the crowd's avoidance parameter set of that number
    // (0: none).
    public enum ObstacleAvoidanceType
    {
        None = 0,
        Low = 1,
        Medium = 2,
        Good = 3,
        High = 4
    }
}
