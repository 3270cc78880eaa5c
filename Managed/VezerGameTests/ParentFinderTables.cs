using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // List entries' message buttons by touch on a screen that is hidden and shown again: an entry
    // that sends to its parent and one that sends to the screen by name, on a screen made hidden
    // (as the game's windows load), each tapped after the screen was shown, hidden and shown, and
    // after a hiding that cut a tap's wait for its frame short.
    public static class ParentFinderTables
    {
        private static GameObject Entry(string name, GameObject parent, float y, string method, string text, bool useParent, string targetName)
        {
            UISprite background = ScreenFixture.Sprite(name, parent, ScreenFixture.AtlasSprite, new Vector3(0f, y, 0f), new Vector2(120f, 30f));
            ScreenFixture.Collider(background.gameObject, new Vector2(120f, 30f));
            ParentFinder entry = background.gameObject.AddComponent<ParentFinder>();
            entry.methodName = method;
            entry.stringArgument = text;
            entry.useParent = useParent;
            entry.targetName = targetName;
            entry.numericValue = 2f;
            return background.gameObject;
        }

        private static void Hide(GameObject screen, bool recursively)
        {
            if (recursively)
                screen.SetActiveRecursively(false);
            else
                screen.SetActive(false);
        }

        private static string Received(MessageProbe probe)
        {
            string text = string.Join("|", probe.received.ToArray());
            probe.received.Clear();
            return text;
        }

        public static IEnumerator TapsAfterTheScreenWasHiddenAndShown()
        {
            Mismatches m = ScreenFixture.m;
            GameObject screen = ScreenFixture.Node("EntryScreen", null, Vector3.zero);
            MessageProbe probe = screen.AddComponent<MessageProbe>();
            GameObject byParent = Entry("ByParent", screen, 40f, "OnPickValue", "", true, "");
            GameObject byName = Entry("ByName", screen, -40f, "OnPickText", "sword", false, "EntryScreen");
            screen.SetActiveRecursively(false);
            yield return ScreenFixture.Frames(1);

            // How the screen is hidden between the taps: recursively, as the game's windows close,
            // or only its own object.
            foreach (bool recursively in new[] { true, false })
            {
                string how = recursively ? "hidden recursively" : "hidden by its own object";
                screen.SetActiveRecursively(true);
                yield return ScreenFixture.Frames(1);
                yield return ScreenFixture.Tap(byParent);
                yield return ScreenFixture.Tap(byName);
                yield return ScreenFixture.Frames(1);
                m.Expect(how + ": shown, both taps arrive", "OnPickValue 2|OnPickText sword", Received(probe));

                for (int round = 1; round <= 2; ++round)
                {
                    Hide(screen, recursively);
                    yield return ScreenFixture.Frames(1);
                    screen.SetActiveRecursively(true);
                    yield return ScreenFixture.Frames(1);
                    yield return ScreenFixture.Tap(byName);
                    yield return ScreenFixture.Tap(byParent);
                    yield return ScreenFixture.Frames(1);
                    m.Expect(how + ", hidden and shown " + round + "x: both taps arrive", "OnPickText sword|OnPickValue 2", Received(probe));
                }

                // A tap whose wait for the next frame the hiding cuts short: the next tap after the
                // screen shows again arrives.
                byName.GetComponent<ParentFinder>().OnPointerClick();
                Hide(screen, recursively);
                yield return ScreenFixture.Frames(2);
                screen.SetActiveRecursively(true);
                yield return ScreenFixture.Frames(1);
                yield return ScreenFixture.Tap(byParent);
                yield return ScreenFixture.Frames(1);
                string after = Received(probe);
                m.ExpectTrue(how + ": after a tap cut short, the next arrives: " + after, after.EndsWith("OnPickValue 2"));
                screen.SetActiveRecursively(false);
                yield return ScreenFixture.Frames(1);
            }
            VezerEngine.Object.Destroy(screen);
        }
    }
}
