using System.Text;
using Newtonsoft.Json.Linq;

namespace VezerGameBenchmarks
{
    // One JSON document of about the size asked for, parsed by the game's library or by the
    // packaged one; each call is one parse.
    public static class JsonDocuments
    {
        private static string document = "{}";

        // Records of a save-like shape: texts with escapes, integers, fractions, flags and lists.
        public static int Prepare(int bytes)
        {
            var text = new StringBuilder("{\"records\":[");
            for (int i = 0; text.Length < bytes - 200; ++i)
            {
                if (i > 0)
                    text.Append(',');
                text.Append("{\"id\":").Append(i)
                    .Append(",\"name\":\"Hero \\\"").Append(i).Append("\\\" of the north\\n\"")
                    .Append(",\"ratio\":").Append((i * 0.125).ToString("R", System.Globalization.CultureInfo.InvariantCulture))
                    .Append(",\"alive\":").Append(i % 3 == 0 ? "true" : "false")
                    .Append(",\"items\":[1,2,3,{\"kind\":\"sword\",\"level\":").Append(i % 50).Append("}]")
                    .Append(",\"none\":null}");
            }
            text.Append("],\"count\":1}");
            document = text.ToString();
            return document.Length;
        }

        public static int ParseGame()
        {
            JsonMap map = JsonMap.Parse(document);
            return map != null ? map.Count : -1;
        }

        public static int ParseLibrary()
        {
            return JObject.Parse(document).Count;
        }
    }
}
