using System.Collections;
using System.Collections.Generic;
using VezerEngine;
using K = TweenConstants;

namespace VezerGameTests
{
    // The launchers' tables and the control operations.
    public static class TweenLauncherTables
    {
        private static GameObject New(string name)
        {
            return TweenLifecycleTables.New(name);
        }

        private static Hashtable Newest()
        {
            return TweenEngine.tweenRegistry[0];
        }

        public static string Launchers()
        {
            TweenLifecycleTables.CleanUp();
            var m = new Mismatches();
            GameObject target = New("Target");

            // The caller's table: numbers become floats, nothing else is written into it.
            Hashtable caller = TweenEngine.MakeArgs("Amount", new Vector3(1f, 0f, 0f), "Duration", 2, "tweenType", "wobble", "EASING", TweenEngine.Ease.InBack);
            TweenEngine.LaunchSimpleTweenA(target, caller);
            m.Expect("the caller's table as normalised", "Amount Duration EASING tweenType 2", string.Join(" ", SortedKeys(caller)) + " " + caller["Duration"]);
            m.Expect("its number as a float", typeof(float), caller["Duration"].GetType());
            Hashtable launched = Newest();
            m.Expect("the type and method written over the caller's", "translation byamount", launched[K.TweenType] + " " + launched[K.TweenMethod]);
            m.Expect("the caller's easing kept", TweenEngine.Ease.InBack, launched[K.Easing]);
            TweenEngine.LaunchSimpleTweenA(target, caller);
            m.ExpectTrue("a table of its own for each launch", Newest() != launched && (string)Newest()[K.TweenId] != (string)launched[K.TweenId]);

            // A launch draws nothing from the engine's random numbers: a seeded game's rolls stay
            // the same whether a tween starts between them or not.
            Random.seed = 63;
            int first = Random.Range(0, 1000000), second = Random.Range(0, 1000000);
            Random.seed = 63;
            TweenEngine.LaunchSimpleTweenA(target, TweenEngine.MakeArgs("amount", Vector3.one, "time", 1f));
            int firstWithTween = Random.Range(0, 1000000);
            TweenEngine.QuickMoveTo(target, Vector3.one, 1f);
            m.Expect("the rolls with tweens launched between them", first + " " + second, firstWithTween + " " + Random.Range(0, 1000000));
            m.ExpectTrue("the ids still differ", (string)Newest()[K.TweenId] != (string)TweenEngine.tweenRegistry[1][K.TweenId]);

            // The written kinds and default easings.
            object[][] kinds =
            {
                new object[] { "QuickColorTo", K.TypeColor, K.MethodToValue, TweenEngine.Ease.Linear },
                new object[] { "QuickMoveTo", K.TypeTranslation, K.MethodToValue, null },
                new object[] { "QuickMoveAdd", K.TypeTranslation, K.MethodAddAmount, null },
                new object[] { "QuickScaleTo", K.TypeScale, K.MethodToValue, null },
                new object[] { "QuickScaleAdd", K.TypeScale, K.MethodAddAmount, null },
                new object[] { "QuickTurnTo", K.TypeTurn, K.MethodToValue, null },
                new object[] { "QuickTurnBy", K.TypeTurn, K.MethodByAmount, null },
                new object[] { "QuickFacingTo", K.TypeFacing, K.MethodToValue, null },
                new object[] { "QuickJitterPosition", K.TypeJitter, K.MethodPosition, null },
                new object[] { "QuickJitterRotation", K.TypeJitter, K.MethodRotation, null },
                new object[] { "QuickKickPosition", K.TypeKick, K.MethodPosition, TweenEngine.Ease.Kick },
                new object[] { "QuickKickRotation", K.TypeKick, K.MethodRotation, TweenEngine.Ease.Kick },
                new object[] { "TweenVectorShort", K.TypeKick, K.MethodScale, TweenEngine.Ease.Kick },
            };
            foreach (object[] kind in kinds)
            {
                GameObject holder = New((string)kind[0]);
                switch ((string)kind[0])
                {
                    case "QuickColorTo": TweenEngine.QuickColorTo(holder, Color.red, 1f); break;
                    case "QuickMoveTo": TweenEngine.QuickMoveTo(holder, Vector3.one, 1f); break;
                    case "QuickMoveAdd": TweenEngine.QuickMoveAdd(holder, Vector3.one, 1f); break;
                    case "QuickScaleTo": TweenEngine.QuickScaleTo(holder, Vector3.one, 1f); break;
                    case "QuickScaleAdd": TweenEngine.QuickScaleAdd(holder, Vector3.one, 1f); break;
                    case "QuickTurnTo": TweenEngine.QuickTurnTo(holder, Vector3.one, 1f); break;
                    case "QuickTurnBy": TweenEngine.QuickTurnBy(holder, Vector3.one, 1f); break;
                    case "QuickFacingTo": TweenEngine.QuickFacingTo(holder, Vector3.one, 1f); break;
                    case "QuickJitterPosition": TweenEngine.QuickJitterPosition(holder, Vector3.one, 1f); break;
                    case "QuickJitterRotation": TweenEngine.QuickJitterRotation(holder, Vector3.one, 1f); break;
                    case "QuickKickPosition": TweenEngine.QuickKickPosition(holder, Vector3.one, 1f); break;
                    case "QuickKickRotation": TweenEngine.QuickKickRotation(holder, Vector3.one, 1f); break;
                    case "TweenVectorShort": TweenEngine.TweenVectorShort(holder, Vector3.one, 1f); break;
                }
                Hashtable table = Newest();
                m.Expect(kind[0] + " kind", kind[1] + " " + kind[2] + " " + (kind[3] ?? "none"),
                         table[K.TweenType] + " " + table[K.TweenMethod] + " " + (table[K.Easing] ?? "none"));
            }

            // A Transform under position becomes the three values it stands for at launch.
            GameObject marker = New("Marker");
            marker.transform.position = new Vector3(1f, 2f, 3f);
            marker.transform.localScale = new Vector3(2f, 2f, 2f);
            TweenEngine.LaunchTransformTween(New("ToMarker"), TweenEngine.MakeArgs("position", marker.transform));
            m.Expect("the transform's values", "(1.0, 2.0, 3.0) (2.0, 2.0, 2.0) Vector3",
                     Newest()[K.Position] + " " + Newest()[K.Scale] + " " + Newest()[K.Rotation].GetType().Name);
            TweenEngine.LaunchFacingTo(New("FacingMarker"), TweenEngine.MakeArgs("facingTarget", marker.transform));
            m.Expect("a facing target transform stays, with copies of its place", "Transform (1.0, 2.0, 3.0)",
                     Newest()[K.FacingTarget].GetType().Name + " " + Newest()[K.Position]);
            TweenEngine.QuickClipPlayback(New("Clip"), null, 0.5f);
            m.Expect("the clip playback's delay", "0.5 False clipplayback", Newest()[K.Delay] + " " + Newest().Contains(K.Duration) + " " + Newest()[K.TweenType]);

            // The value tween's checks: all three keys, and one of the five value types.
            int before = TweenEngine.CountAllTweens();
            TweenEngine.LaunchValueTween(New("NoCallback"), TweenEngine.MakeArgs("fromValue", 0f, "toValue", 1f));
            TweenEngine.LaunchValueTween(New("Text"), TweenEngine.MakeArgs("fromValue", "a", "toValue", "b", "updateCallback", "OnValue"));
            m.Expect("neither launched", before, TweenEngine.CountAllTweens());
            TweenEngine.LaunchValueTween(New("IntValue"), TweenEngine.MakeArgs("fromValue", 3, "toValue", 5, "updateCallback", "OnValue"));
            m.Expect("an int runs as a float", K.MethodFloatValue + " " + TweenEngine.Ease.Linear, Newest()[K.TweenMethod] + " " + Newest()[K.Easing]);
            foreach (object[] value in new[] { new object[] { Vector2.one, K.MethodVector2Value }, new object[] { Vector3.one, K.MethodVector3Value },
                                               new object[] { new Rect(0f, 0f, 1f, 1f), K.MethodRectValue }, new object[] { Color.red, K.MethodColor } })
            {
                TweenEngine.LaunchValueTween(New("Value" + value[1]), TweenEngine.MakeArgs("fromValue", value[0], "toValue", value[0], "updateCallback", "OnValue"));
                m.Expect(value[1] + " chosen", value[1], Newest()[K.TweenMethod]);
            }

            // The normalised copy: every int and double of the caller's table a float there, each
            // key lower-cased (beyond ASCII too), the entries in the order a plain table of the same
            // keys and values gives, and each found by an equal text made at run time as by the
            // literal, also for keys alike in length and ends, asked in turn.
            Hashtable numbers = TweenEngine.MakeArgs("Delay", 1, "duration", 2.5, "AMOUNT", new Vector3(1f, 2f, 3f), "\u00c4rger", 4, "x", 0.5f,
                                                     "looptype", "none", "abcz", 1f, "axxz", 2f);
            Hashtable copy = TweenEngine.NormalizeArgs(numbers);
            m.Expect("the caller's numbers", "Single Single Single", numbers["Delay"].GetType().Name + " " + numbers["duration"].GetType().Name + " " +
                                                                     numbers["\u00c4rger"].GetType().Name);
            var plain = new Hashtable(numbers.Count);
            foreach (DictionaryEntry entry in numbers)
                plain.Add(entry.Key.ToString().ToLowerInvariant(), entry.Value);
            m.Expect("the copy's entries in order", Entries(plain), Entries(copy));
            m.ExpectTrue("a key beyond ASCII lower-cased", copy.Contains("\u00e4rger"));
            var found = new List<string>();
            for (int round = 0; round < 2; ++round)
                foreach (string key in new[] { "abcz", "axxz", "delay", "abcz", "axxz", "duration", "amount", "\u00e4rger", "x", "looptype" })
                {
                    string made = new string(key.ToCharArray());
                    found.Add(key + "=" + copy[round == 0 ? made : key] + "/" + copy[round == 0 ? key : made]);
                }
            var wanted = new List<string>();
            for (int round = 0; round < 2; ++round)
                foreach (string key in new[] { "abcz", "axxz", "delay", "abcz", "axxz", "duration", "amount", "\u00e4rger", "x", "looptype" })
                    wanted.Add(key + "=" + plain[key] + "/" + plain[key]);
            m.Expect("every key found by an equal text", string.Join(" ", wanted.ToArray()), string.Join(" ", found.ToArray()));
            return m.ToString();
        }

        private static string Entries(Hashtable table)
        {
            var entries = new System.Text.StringBuilder();
            foreach (DictionaryEntry entry in table)
                entries.Append(entry.Key).Append('=').Append(entry.Value).Append(':').Append(entry.Value.GetType().Name).Append(' ');
            return entries.ToString();
        }

        private static string[] SortedKeys(Hashtable table)
        {
            var keys = new List<string>();
            foreach (object key in table.Keys)
                keys.Add((string)key);
            keys.Sort(System.StringComparer.Ordinal);
            return keys.ToArray();
        }

        // Three objects with two tweens each; one child with a tween of its own.
        public static string StartControl()
        {
            TweenLifecycleTables.CleanUp();
            foreach (string name in new[] { "A", "B", "C" })
            {
                GameObject holder = New(name);
                TweenEngine.QuickMoveTo(holder, Vector3.one, 5f);
                TweenEngine.QuickTurnTo(holder, new Vector3(0f, 90f, 0f), 5f);
            }
            GameObject child = New("AChild");
            child.transform.parent = TweenLifecycleTables.Named("A").transform;
            TweenEngine.QuickScaleTo(child, Vector3.one * 2f, 5f);
            return "";
        }

        public static string Control()
        {
            var m = new Mismatches();
            GameObject a = TweenLifecycleTables.Named("A"), b = TweenLifecycleTables.Named("B"), c = TweenLifecycleTables.Named("C");
            GameObject child = TweenLifecycleTables.Named("AChild");
            m.Expect("counts", "2 7 3 1 1", TweenEngine.CountTweens(a) + " " + TweenEngine.CountAllTweens() + " " + TweenEngine.CountAllTweensOfKind("TRANSLATION") + " " +
                     TweenEngine.CountTweensOfKind(a, "turnToValue") + " " + TweenEngine.CountAllTweensOfKind("scaletovalue"));
            m.Expect("a kind longer than any tween's matches none", 0, TweenEngine.CountAllTweensOfKind("translationtovaluex"));
            TweenEngine.PauseTweens(a, true);
            m.Expect("paused with its child", "False False", a.GetComponent<TweenEngine>().enabled + " " + child.GetComponent<TweenEngine>().enabled);
            m.Expect("paused tweens still counted", 7, TweenEngine.CountAllTweens());
            TweenEngine.ResumeTweensOfKind(a, "Turn");
            m.Expect("resumed by kind", "False True", a.GetComponents<TweenEngine>()[0].enabled + " " + a.GetComponents<TweenEngine>()[1].enabled);
            TweenEngine.ResumeAllTweens();
            m.Expect("all resumed", "True True", a.GetComponent<TweenEngine>().enabled + " " + child.GetComponent<TweenEngine>().enabled);
            TweenEngine.StopTweens(a, false);
            m.Expect("without children the child keeps its tween", "0 1 5", TweenEngine.CountTweens(a) + " " + TweenEngine.CountTweens(child) + " " + TweenEngine.CountAllTweens());
            TweenEngine.StopTweensOfKind(b, "translation");
            m.Expect("stop by type: the turn stays", "1 turn", TweenEngine.CountTweens(b) + " " + b.GetComponents<TweenEngine>()[b.GetComponents<TweenEngine>()[0].isDisposed ? 1 : 0].tweenType);
            TweenEngine.StopAllTweensOfKind("TurnToValue");
            m.Expect("stop all of a type and method", "0 1 2", TweenEngine.CountAllTweensOfKind("turn") + " " + TweenEngine.CountTweens(c) + " " + TweenEngine.CountAllTweens());
            TweenEngine.StopAllTweens();
            m.Expect("stop all empties the registry", "0 0 0", TweenEngine.CountAllTweens() + " " + TweenEngine.CountTweens(c) + " " + TweenEngine.CountTweens(child));
            return m.ToString();
        }

        // The model's own callers: the hit kicks along x and comes back to rest.
        public static string StartHit()
        {
            TweenLifecycleTables.CleanUp();
            Character enemy = CharacterSupport.NewCharacter("Struck", CharacterSupport.NewClass(0), 10, false);
            enemy.health = 500;
            enemy.transform.position = new Vector3(2f, 0f, 0f);
            enemy.TakeDamage(3, 0);
            s_Struck = enemy;
            return "";
        }

        private static Character s_Struck;

        public static string HitAt(string stage)
        {
            var m = new Mismatches();
            Vector3 at = s_Struck.transform.position;
            switch (stage)
            {
                case "kicked":
                    m.ExpectTrue("kicked along x: " + at, at.x != 2f && at.y == 0f && at.z == 0f);
                    break;
                case "rest":
                    m.Expect("back at rest", "(2.0, 0.0, 0.0) 0", at + " " + TweenEngine.CountTweens(s_Struck.gameObject));
                    Object.DestroyImmediate(s_Struck.gameObject);
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    }
}
