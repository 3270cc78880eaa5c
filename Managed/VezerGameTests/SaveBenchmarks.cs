using System.IO;
using System.Text;

namespace VezerGameTests
{
    // The managed halves of the save store's benchmark: a store of 5,000 pairs written with Save,
    // and the same file text written with File.WriteAllText.
    public static class SaveBenchmarks
    {
        public const int PairCount = 5000;

        private static SaveLocation s_Store;
        private static string s_Text;
        private static string s_PlainPath;

        // A store without a game object, its file in the folder; "" when ready.
        public static string Prepare(string folder)
        {
            s_Store = new SaveLocation();
            s_Store.scrambleKey = SaveStoreSupport.Key;
            s_Store.Wake(folder);
            for (int i = 0; i < PairCount; ++i)
                s_Store.SetString("slot0.item" + i, "value number " + i + " of the benchmark");
            s_Store.Save();
            s_Text = SaveFileText.Build(s_Store.values);
            s_PlainPath = Path.Combine(folder, "plain.txt");
            return File.Exists(s_Store.filePath) ? "" : "the store wrote no file";
        }

        public static void Save()
        {
            s_Store.Save();
        }

        public static void WriteAllText()
        {
            File.WriteAllText(s_PlainPath, s_Text, new UTF8Encoding(false));
        }
    }
}
