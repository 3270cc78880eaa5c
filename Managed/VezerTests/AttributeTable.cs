using System;
using System.Reflection;
using VezerEngine;

namespace VezerTests
{
    // The two value attributes as a script meets them: read back from the declarations they mark,
    // each value as given (bit for bit, in argument order), the default of the one without an
    // argument, and nothing of the runtime's attribute class overridden. Returns the mismatches.
    public static class AttributeTable
    {
        [FloatPair(2.5f, -1.0f)] public static int s_Descending;
        [FloatPair(-0.0f, float.NaN)] public static int s_Odd;
        [FloatPair(float.PositiveInfinity, float.Epsilon)] public static int s_Extremes;
        [IntValue] public static int s_Default;
        [IntValue(-7)] public static int s_Negative;
        [IntValue(int.MaxValue)] public static int s_Largest;

        private static T On<T>(string field) where T : Attribute
        {
            FieldInfo info = typeof(AttributeTable).GetField(field, BindingFlags.Public | BindingFlags.Static);
            object[] found = info.GetCustomAttributes(typeof(T), false);
            return found.Length == 1 ? (T)found[0] : null;
        }

        public static string Mismatches()
        {
            var log = new MathCheck();
            var floats = new[] {
                new { field = "s_Descending", first = 2.5f, second = -1.0f },
                new { field = "s_Odd", first = -0.0f, second = float.NaN },
                new { field = "s_Extremes", first = float.PositiveInfinity, second = float.Epsilon },
            };
            foreach (var c in floats)
            {
                FloatPairAttribute pair = On<FloatPairAttribute>(c.field);
                log.True(c.field + " carries one FloatPairAttribute", pair != null);
                if (pair == null)
                    continue;
                log.Same(c.field + ".firstFloat", pair.firstFloat, c.first);
                log.Same(c.field + ".secondFloat", pair.secondFloat, c.second);
            }
            var ints = new[] {
                new { field = "s_Default", stored = 3 },
                new { field = "s_Negative", stored = -7 },
                new { field = "s_Largest", stored = int.MaxValue },
            };
            foreach (var c in ints)
            {
                IntValueAttribute value = On<IntValueAttribute>(c.field);
                log.True(c.field + " carries one IntValueAttribute", value != null);
                if (value != null)
                    log.Same(c.field + ".storedInt", value.storedInt, c.stored);
            }
            log.Same("made in code", new FloatPairAttribute(9.0f, 1.0f).firstFloat, 9.0f);
            log.Same("made in code without a value", new IntValueAttribute().storedInt, 3);

            foreach (Type type in new[] { typeof(FloatPairAttribute), typeof(IntValueAttribute) })
            {
                log.Equal(type.Name + " base", type.BaseType, typeof(Attribute));
                MethodInfo[] own = type.GetMethods(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance | BindingFlags.DeclaredOnly);
                log.Same(type.Name + " methods of its own", own.Length, 0);
            }
            // Attributes compare by their fields: equal values make equal attributes.
            log.True("equal pairs are equal", new FloatPairAttribute(1.0f, 2.0f).Equals(new FloatPairAttribute(1.0f, 2.0f)));
            log.True("swapped pairs differ", !new FloatPairAttribute(1.0f, 2.0f).Equals(new FloatPairAttribute(2.0f, 1.0f)));
            return log.Result();
        }
    }
}
