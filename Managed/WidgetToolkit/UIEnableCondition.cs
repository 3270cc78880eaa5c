// What a play does with an inactive target.
public enum UIEnableCondition
{
    SkipIfInactive = 0,
    ActivateAndPlay = 1,
}
