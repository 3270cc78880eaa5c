using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The member action panel by touch: a skill reset paid and refused, a dismissal confirmed
    // and refused for a small party, a negative pick ignored, a pick cancelled.
    public static class MemberActionScreenTables
    {
        private sealed class Panel
        {
            public MemberActionScreen screen;
            public GameObject reset, dismiss, close, cancel;
            public readonly List<GameObject> slots = new List<GameObject>();
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(
                ScreenTexts.MemberIdleKey, "Choose", ScreenTexts.MemberResetPromptKey, "Pick to reset", ScreenTexts.MemberDismissPromptKey, "Pick to dismiss",
                ScreenTexts.MemberTooFewTitleKey, "Too few", ScreenTexts.MemberTooFewKey, "Keep two", ScreenTexts.MemberResetTitleKey, "Reset", ScreenTexts.MemberResetQuestionKey,
                "Reset the skills of", ScreenTexts.MemberDismissTitleKey, "Dismiss", ScreenTexts.MemberDismissQuestionKey, "Send away", ScreenTexts.MemberNoMoneyTitleKey, "Short",
                ScreenTexts.MemberNoMoneyKey, "Not enough money");
            LanguageTables.tables[GameConstants.CharacterNameTable] = ScreenFixture.TextTable("Knight", "Kay", "Fighter", "Fighter");
        }

        private static Panel NewPanel()
        {
            GameObject holder = ScreenFixture.Node("MemberActions", null, Vector3.zero);
            holder.SetActive(false);
            var p = new Panel { screen = holder.AddComponent<MemberActionScreen>() };
            MemberActionScreen s = p.screen;
            s.actionPrompt = ScreenFixture.Label("Prompt", holder, new Vector3(0f, 150f, 0f));
            var size = new Vector2(90f, 36f);
            p.reset = s.resetButton = ScreenFixture.Button("Reset", holder, new Vector3(-100f, 80f, 0f), size, holder, "BeginReset");
            p.dismiss = s.dismissButton = ScreenFixture.Button("Dismiss", holder, new Vector3(0f, 80f, 0f), size, holder, "BeginDismiss");
            p.close = s.closeButton = ScreenFixture.Button("Close", holder, new Vector3(100f, 80f, 0f), size, holder, "Deactivate");
            p.cancel = s.cancelButton = ScreenFixture.Button("Cancel", holder, new Vector3(0f, 20f, 0f), size, holder, "CancelPick");
            // The party view: slots 0 to 4 and a tap that carries no member (-1).
            for (int slot = -1; slot < 5; ++slot)
            {
                GameObject view = ScreenFixture.Sprite("Slot" + slot, null, ScreenFixture.AtlasSprite, new Vector3(-150f + 50f * (slot + 1), -150f, 0f), new Vector2(40f, 40f)).gameObject;
                ScreenFixture.Collider(view, new Vector2(40f, 40f));
                view.AddComponent<PartySlotTap>().slot = slot;
                p.slots.Add(view);
            }
            return p;
        }

        private static GameObject Slot(Panel p, int slot) { return p.slots[slot + 1]; }

        // "<prompt> | <buttons shown: reset dismiss close cancel> | <registered for picks>".
        private static string Shown(Panel p)
        {
            MemberActionScreen s = p.screen;
            return s.actionPrompt.GetText() + " | " + p.reset.activeSelf + " " + p.dismiss.activeSelf + " " + p.close.activeSelf + " " + p.cancel.activeSelf + " | " +
                   MessageSender.IsRegistered(MessageCall.Channel, s.gameObject);
        }

        private static Character Member(int slot, params int[] skillLevels)
        {
            SaverTables.World w = ScreenFixture.world;
            Character member = SaverTables.Hero(w, slot, 4, skillLevels);
            member.unspentPoints = 1;
            w.hub.party[slot] = member;
            return member;
        }

        private static string Points(Character member)
        {
            var levels = new List<string>();
            foreach (Skill skill in member.skills)
                levels.Add(skill.level.ToString());
            return string.Join(" ", levels.ToArray()) + " / " + member.unspentPoints;
        }

        public static IEnumerator ResetPaidAndRefused()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            SaverTables.World w = ScreenFixture.world;
            Character kay = Member(1, 2, 3);
            Member(3, 1, 1);
            Panel p = NewPanel();
            p.screen.gameObject.SetActive(true);
            m.Expect("idle", "Choose | True True True False | False", Shown(p));
            w.hub.money = 200;
            yield return ScreenFixture.Tap(p.reset);
            m.Expect("waiting for a pick", "Pick to reset... | False False False True | True", Shown(p));
            yield return ScreenFixture.Tap(Slot(p, -1));
            m.Expect("a tap without a member: still waiting, no popup", "Pick to reset... | False False False True | True ", Shown(p) + " " + NeighbourFakes.PopupsJoined());
            yield return ScreenFixture.Tap(Slot(p, 1));
            m.Expect("the question names the member and the class", "Confirm Reset: Reset the skills of\nKay, Fighter?", NeighbourFakes.PopupsJoined());
            NeighbourFakes.OpenChoice().Confirm();
            yield return ScreenFixture.Frames(2);
            m.Expect("paid 150, 5 points back, saved, the panel closed", "0 0 / 6 50 False False", Points(kay) + " " + w.hub.money + " " + p.screen.gameObject.activeSelf + " " +
                     MessageSender.IsRegistered(MessageCall.Channel, p.screen.gameObject));
            m.ExpectTrue("the characters saved", w.store.HasKey(GameSaverKeys.CharacterKey(1, 1, "")));

            NeighbourFakes.ClosePopups();
            Character other = w.hub.party[3];
            p.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Tap(p.reset);
            yield return ScreenFixture.Tap(Slot(p, 3));
            NeighbourFakes.OpenChoice().Confirm();
            yield return ScreenFixture.Frames(2);
            m.Expect("50 is short of 150: the notice, the member as it was, open, no longer waiting", "ShortNotice Short: Not enough money | 1 1 / 1 50 True False",
                     NeighbourFakes.Popups().FindLast(line => true) + " | " + Points(other) + " " + w.hub.money + " " + p.screen.gameObject.activeSelf + " " +
                     MessageSender.IsRegistered(MessageCall.Channel, p.screen.gameObject));
            QuestTables.ForgetTexts();
        }

        public static IEnumerator DismissalAndCancel()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            SaverTables.World w = ScreenFixture.world;
            Member(0);
            Member(2);
            Panel p = NewPanel();
            p.screen.gameObject.SetActive(true);
            yield return ScreenFixture.Tap(p.dismiss);
            m.Expect("two members: refused with the notice", "Choose | True True True False | False Notice Too few: Keep two", Shown(p) + " " + NeighbourFakes.PopupsJoined());
            NeighbourFakes.ClosePopups();

            Character third = Member(4);
            yield return ScreenFixture.Tap(p.dismiss);
            m.Expect("three: waiting for a pick", "Pick to dismiss | False False False True | True", Shown(p));
            yield return ScreenFixture.Tap(p.cancel);
            m.Expect("cancelled: idle again, not listening", "Choose | True True True False | False", Shown(p));
            yield return ScreenFixture.Tap(Slot(p, 4));
            m.Expect("a pick now asks nothing", "", NeighbourFakes.PopupsJoined());

            yield return ScreenFixture.Tap(p.dismiss);
            yield return ScreenFixture.Tap(Slot(p, 4));
            m.Expect("the dismissal question", "Confirm Dismiss: Send away\nKay, Fighter?", NeighbourFakes.PopupsJoined());
            NeighbourFakes.OpenChoice().Confirm();
            yield return ScreenFixture.Frames(2);
            m.Expect("dismissed: gone from the party and the scene, the panel closed", "False True False", w.hub.party.ContainsKey(4) + " " + (third == null) + " " +
                     p.screen.gameObject.activeSelf);
            yield return ScreenFixture.Tap(Slot(p, 0));
            m.Expect("and no longer listening", 1, NeighbourFakes.Popups().Count);
            p.screen.gameObject.SetActiveRecursively(true);
            m.Expect("opened again: idle", "Choose | True True True False | False", Shown(p));
            yield return ScreenFixture.Tap(p.close);
            m.Expect("the close button", false, p.screen.gameObject.activeSelf);
            QuestTables.ForgetTexts();
        }
    }
}
