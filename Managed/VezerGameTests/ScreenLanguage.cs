using System;
using System.Collections.Generic;

namespace VezerGameTests
{
    // The screens' language table as the tables load it: each key of ScreenTexts reads as
    // "<key> text", so that every text a screen shows tells which key it came from.
    public static class ScreenLanguage
    {
        public static Dictionary<string, Dictionary<string, string>> Tables()
        {
            var table = new Dictionary<string, string>();
            foreach (System.Reflection.FieldInfo field in typeof(ScreenTexts).GetFields())
                if (field.IsLiteral && field.Name.EndsWith("Key", StringComparison.Ordinal) && field.FieldType == typeof(string))
                    table[(string)field.GetValue(null)] = field.GetValue(null) + " text";
            return new Dictionary<string, Dictionary<string, string>> { { ScreenTexts.ScreenTable, table } };
        }
    }
}
