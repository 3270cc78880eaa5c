using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VezerEngine;

namespace VezerGameTests
{
    // What the tweens running on an object were launched with, read from their tables.
    public static class TweenRecords
    {
        private static string Shown(object value)
        {
            return value is float ? ((float)value).ToString("R", CultureInfo.InvariantCulture) : value == null ? "null" : value.ToString();
        }

        // "<type>/<method> <key>=<value>…" per tween (keys sorted, without the id and the target),
        // joined with " | "; empty without tweens.
        public static string Describe(GameObject holder)
        {
            var tweens = new List<string>();
            if (holder == null)
                return "";
            foreach (TweenEngine tween in holder.GetComponents<TweenEngine>())
            {
                if (tween.isDisposed || tween.args == null)
                    continue;
                var keys = new List<string>();
                foreach (object key in tween.args.Keys)
                {
                    string text = (string)key;
                    if (text != TweenConstants.TweenId && text != TweenConstants.Target && text != TweenConstants.TweenType && text != TweenConstants.TweenMethod)
                        keys.Add(text);
                }
                keys.Sort(System.StringComparer.Ordinal);
                var line = new StringBuilder(tween.tweenType + "/" + tween.tweenMethod);
                foreach (string key in keys)
                    line.Append(' ').Append(key).Append('=').Append(Shown(tween.args[key]));
                tweens.Add(line.ToString());
            }
            return string.Join(" | ", tweens.ToArray());
        }
    }
}
