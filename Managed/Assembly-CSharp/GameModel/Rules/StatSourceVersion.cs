// A count of the changes to the stored values of the characters' stat sources (buffs, skills,
// items, item modifiers, classes): every setter of those values adds one. A character's cached
// bonus sums hold only while it is the count they were worked out under. Main thread only.
public static class StatSourceVersion
{
    public static long current;
}
