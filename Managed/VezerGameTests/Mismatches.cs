using System.Collections.Generic;
using System.Text;

namespace VezerGameTests
{
    // The mismatches of one table of cases, one line each; an empty text is a pass.
    public sealed class Mismatches
    {
        private readonly StringBuilder lines = new StringBuilder();

        public void Expect(string name, object expected, object actual)
        {
            string want = Show(expected);
            string got = Show(actual);
            if (want != got)
                Fail(name + ": expected " + want + ", got " + got);
        }

        public void ExpectTrue(string name, bool condition)
        {
            if (!condition)
                Fail(name);
        }

        public void Fail(string line)
        {
            lines.Append(line).Append('\n');
        }

        public override string ToString()
        {
            return lines.ToString();
        }

        public static string Show(object value)
        {
            if (value == null)
                return "(null)";
            if (value is string)
                return "\"" + value + "\"";
            if (value is double)
                return ((double)value).ToString("R", System.Globalization.CultureInfo.InvariantCulture);
            if (value is bool)
                return (bool)value ? "true" : "false";
            return value.ToString();
        }
    }
}
