// The fourteen kinds of goodie; the kind names the goodie and tells whether buying it switches the
// other active goodies off. What a goodie does is in its item bonuses.
public enum GoodieType
{
    Type0, Type1, Type2, Type3, Type4, Type5, Type6, Type7, Type8, Type9, Type10, Type11, Type12, Type13,
}
