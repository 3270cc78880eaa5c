using System;
using System.Globalization;
using System.Text;
using System.Threading;

namespace VezerTests
{
    // The mismatches of a table of cases, one line each; empty when every case holds. Floats compare
    // by bit pattern unless a tolerance is given (NaN equals NaN, 0 and -0 differ).
    internal sealed class CaseLog
    {
        private readonly StringBuilder m_Text = new StringBuilder();

        public void Check(bool holds, string what)
        {
            if (!holds)
                m_Text.Append(what).Append('\n');
        }

        public void Same(float actual, float expected, string what)
        {
            if (BitConverter.SingleToInt32Bits(actual) != BitConverter.SingleToInt32Bits(expected))
                Fail(what, actual, expected);
        }

        public void Bits(float actual, uint expectedBits, string what)
        {
            if (unchecked((uint)BitConverter.SingleToInt32Bits(actual)) != expectedBits)
                m_Text.AppendFormat(CultureInfo.InvariantCulture, "{0}: {1:R} (bits 0x{2:X8}), expected bits 0x{3:X8}\n", what, actual,
                                    BitConverter.SingleToInt32Bits(actual), expectedBits);
        }

        public void Near(float actual, float expected, float tolerance, string what)
        {
            if (!(Math.Abs(actual - expected) <= tolerance))
                Fail(what, actual, expected);
        }

        public void Equal<T>(T actual, T expected, string what)
        {
            if (!Equals(actual, expected))
                Fail(what, actual, expected);
        }

        // The action raises exactly an exception of type E.
        public void Throws<E>(Action action, string what) where E : Exception
        {
            try
            {
                action();
                m_Text.Append(what).Append(": no exception, expected ").Append(typeof(E).Name).Append('\n');
            }
            catch (Exception e)
            {
                if (e.GetType() != typeof(E))
                    m_Text.Append(what).Append(": ").Append(e.GetType().Name).Append(", expected ").Append(typeof(E).Name).Append('\n');
            }
        }

        private void Fail(string what, object actual, object expected)
        {
            m_Text.AppendFormat(CultureInfo.InvariantCulture, "{0}: {1}, expected {2}\n", what, Show(actual), Show(expected));
        }

        private static string Show(object value)
        {
            if (value is float)
                return ((float)value).ToString("R", CultureInfo.InvariantCulture);
            return value == null ? "null" : Convert.ToString(value, CultureInfo.InvariantCulture);
        }

        public override string ToString()
        {
            return m_Text.ToString();
        }
    }

    // Runs a table under a known culture and puts the thread's culture back afterwards.
    internal struct CultureScope : IDisposable
    {
        private readonly CultureInfo m_Saved;

        public CultureScope(string name)
        {
            m_Saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = name.Length == 0 ? CultureInfo.InvariantCulture : new CultureInfo(name);
        }

        public void Dispose()
        {
            Thread.CurrentThread.CurrentCulture = m_Saved;
        }
    }
}
