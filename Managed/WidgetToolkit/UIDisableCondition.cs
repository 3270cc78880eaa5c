// Whether a play deactivates its target at its end; compared with the finished play's direction.
public enum UIDisableCondition
{
    DeactivateAfterBackward = -1,
    StayActive = 0,
    DeactivateAfterForward = 1,
}
