using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The panel controller: when the menu may be used, the menu panel under the campaign-running
    // key, taps on party slots (revives, details, recruits), a dropped quest's chain, the
    // indicator marker and the window handlers.
    public static class PanelTables
    {
        private static string Lines(LineRecorder recorder)
        {
            return string.Join("|", recorder.lines.ToArray());
        }

        // An interface object under the registry, inactive, with an optional component.
        private static GameObject Registered(string name, System.Type component)
        {
            GameObject holder = CharacterSupport.NewObject(name);
            if (component != null)
                holder.AddComponent(component);
            holder.SetActive(false);
            NeighbourFakes.Register(name, holder);
            return holder;
        }

        private static Character Member(SaverTables.World w, int slot, int level)
        {
            Character member = SaverTables.Hero(w, slot, level);
            member.health = 5;
            w.hub.party[slot] = member;
            return member;
        }

        // The panel controller as it starts, over the world's hub away from the main menu, with its
        // menu panel registered and the notice texts shown by their keys.
        private static PanelController Panel(SaverTables.World w)
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ServiceTexts.NoticeTable] = new Dictionary<string, string>();
            PanelController panel = PanelController.instance;
            panel.menuPanel = Registered(ServiceTexts.MenuPanelObject, null);
            w.hub.atMainMenu = false;
            return panel;
        }

        public static string MenuAvailability()
        {
            var m = new Mismatches();
            NeighbourFakes.Reset();
            SaverTables.World w = SaverTables.NewWorld();
            PanelController panel = Panel(w);
            GameObject window = Registered("Window", typeof(Window));
            SceneObjectRegistry.instance.windows.Add(window.GetComponent<Window>());
            m.Expect("as it starts: available", true, panel.IsMenuAvailable());
            window.SetActive(true);
            m.Expect("not while a window is open", false, panel.IsMenuAvailable());
            window.SetActive(false);
            panel.fightRunning = true;
            m.Expect("not while a fight runs", false, panel.IsMenuAvailable());
            panel.fightRunning = false;
            panel.SetMenuAvailable(false);
            m.Expect("not when cleared", false, panel.IsMenuAvailable());
            panel.SetMenuAvailable(true);

            // One member, no campaign-running key: the frame shows the panel; the menu key toggles it.
            Member(w, 0, 3);
            Member(w, 1, 3);
            panel.FrameUpdate();
            m.Expect("two members, no key: the frame leaves the panel hidden", false, panel.menuPanel.activeSelf);
            panel.ToggleMenuPanel();
            m.Expect("the menu key opens it", "True True", panel.menuPanel.activeSelf + " " + panel.menuShown);
            panel.ToggleMenuPanel();
            m.Expect("and closes it", "False False", panel.menuPanel.activeSelf + " " + panel.menuShown);
            w.hub.party.Remove(1);
            panel.FrameUpdate();
            m.Expect("one member: the frame shows the panel", true, panel.menuPanel.activeSelf);
            w.hub.party[1] = Member(w, 1, 3);
            panel.FrameUpdate();
            panel.ToggleMenuPanel();
            m.Expect("a second member joins while the frame shows it: one menu key closes it", "False False",
                     panel.menuPanel.activeSelf + " " + panel.menuShown);
            w.store.SetString(GameSaverKeys.SlotKey(w.hub.saveSlot, GameSaverKeys.CampaignRunningKey), GameSaverKeys.FlagValue);
            panel.FrameUpdate();
            m.Expect("with the campaign-running key the frame shows the panel", true, panel.menuPanel.activeSelf);
            panel.ToggleMenuPanel();
            m.Expect("and the menu key does nothing", "True False", panel.menuPanel.activeSelf + " " + panel.menuShown);
            panel.fightRunning = true;
            panel.FrameUpdate();
            m.Expect("a fight hides it", "False False", panel.menuPanel.activeSelf + " " + panel.menuShown);
            panel.fightRunning = false;
            w.hub.atMainMenu = true;
            panel.FrameUpdate();
            m.Expect("not at the main menu", false, panel.menuPanel.activeSelf);
            w.store.DeleteKey(GameSaverKeys.SlotKey(w.hub.saveSlot, GameSaverKeys.CampaignRunningKey));
            panel.ToggleMenuPanel();
            m.Expect("nor does the menu key open it there", "False False", panel.menuPanel.activeSelf + " " + panel.menuShown);
            // The HUD's menu button goes with the game: hidden at the main menu, back in a game.
            GameOnlyObjects hud = CharacterSupport.NewObject("Hud").AddComponent<GameOnlyObjects>();
            GameObject button = CharacterSupport.NewObject("MenuButton");
            hud.targets = new[] { button };
            hud.LateUpdate();
            m.Expect("the button at the main menu", false, button.activeSelf);
            w.hub.atMainMenu = false;
            hud.LateUpdate();
            m.Expect("the button in a game", true, button.activeSelf);
            QuestTables.ForgetTexts();
            SaverTables.CleanUpWorld();
            return m.ToString();
        }

        private static Item Discount(float fraction)
        {
            Item charm = CharacterSupport.New<Item>("Charm");
            charm.bonusD = fraction;
            return charm;
        }

        public static string Revives()
        {
            var m = new Mismatches();
            NeighbourFakes.Reset();
            SaverTables.World w = SaverTables.NewWorld();
            PanelController panel = Panel(w);
            GameObject gameOver = Registered(ServiceTexts.GameOverWindowObject, null);
            // level, discount fraction -> price
            object[][] prices = {
                new object[] { 5, 0.2f, 4 }, new object[] { 10, 0f, 15 }, new object[] { 1, 0f, 0 }, new object[] { 3, 0.5f, 0 },
                new object[] { 10, 0.25f, 11 }, new object[] { 4, 1.5f, 0 },
            };
            foreach (object[] row in prices)
            {
                Character priced = SaverTables.Hero(w, 4, (int)row[0]);
                priced.equipment[0] = Discount((float)row[1]);
                m.Expect("revive of level " + row[0] + " less " + row[1], (int)row[2], PanelController.ReviveCost(priced));
            }

            Character a = Member(w, 0, 5), b = Member(w, 1, 10);
            a.equipment[0] = Discount(0.2f);
            a.dead = true;
            a.health = 0;
            w.hub.money = 3;
            panel.OnSlotPressed(0);
            m.Expect("a defeated member is offered its revive", "Confirm #reviveTitle: #reviveQuestion $4? 0 4",
                     NeighbourFakes.PopupsJoined() + " " + panel.pendingReviveSlot + " " + panel.pendingReviveCost);
            panel.ConfirmRevive();
            m.Expect("3 does not pay 4: the short notice, nothing else", "ShortNotice #notEnoughMoney:  True 3 -1 -1",
                     NeighbourFakes.Popups()[1] + " " + a.dead + " " + w.hub.money + " " + panel.pendingReviveSlot + " " + panel.pendingReviveCost);
            w.hub.money = 10;
            panel.OnSlotPressed(0);
            panel.ConfirmRevive();
            m.Expect("10 pays 4: standing, healed by 1", "False " + Mathf.Min(1, a.GetMaxHealth()) + " 6 -1", a.dead + " " + a.health + " " + w.hub.money + " " + panel.pendingReviveCost);

            a.dead = b.dead = true;
            w.hub.money = 0;
            NeighbourFakes.ClosePopups();
            panel.OnSlotPressed(1);
            m.Expect("everyone down, nothing affordable: the game-over window instead", "True ", gameOver.activeSelf + " " + NeighbourFakes.PopupsJoined());
            gameOver.SetActive(false);
            // Below level 3 a revive is free: with everyone down and no money the tap offers it
            // (never the game-over window), and it stands the member up for nothing.
            Character low = Member(w, 1, 2);
            a.dead = low.dead = true;
            low.health = 0;
            a.level = 1;
            a.equipment[0] = null;
            NeighbourFakes.ClosePopups();
            panel.OnSlotPressed(1);
            m.Expect("everyone down below level 3: a free revive, not the game over", "Confirm #reviveTitle: #reviveFreeQuestion False 0",
                     NeighbourFakes.PopupsJoined() + " " + gameOver.activeSelf + " " + panel.pendingReviveCost);
            panel.ConfirmRevive();
            m.Expect("the free revive: standing with 1 health, no money spent", "False 1 0", low.dead + " " + low.health + " " + w.hub.money);
            low.dead = true;
            low.health = 0;
            NeighbourFakes.ClosePopups();
            panel.fightRunning = true;
            panel.OnSlotPressed(1);
            m.Expect("no revive while the menu is not available", "False ", gameOver.activeSelf + " " + NeighbourFakes.PopupsJoined());
            QuestTables.ForgetTexts();
            SaverTables.CleanUpWorld();
            return m.ToString();
        }

        public static string SlotTaps()
        {
            var m = new Mismatches();
            NeighbourFakes.Reset();
            SaverTables.World w = SaverTables.NewWorld();
            PanelController panel = Panel(w);
            GameObject slotPanel = Registered(ServiceTexts.SlotPanelObject, typeof(SlotPanel));
            GameObject recruit = Registered(ServiceTexts.RecruitPanelObject, typeof(RecruitScreen));
            GameObject party = Registered(ServiceTexts.PartyWindowObject, null);
            MessageProbe probe = CharacterSupport.New<MessageProbe>("Probe");
            MessageSender.Register(MessageCall.Channel, probe.gameObject);
            Member(w, 2, 3);
            Member(w, 3, 3);
            // Someone the recruit screen can offer, so that it stays open.
            w.registry.heroPrefabs.Add(SaverTables.Template<Character>("Archer"));
            w.registry.classes.Add(CharacterSupport.NewClass(1));

            panel.OnSlotPressed(3);
            m.Expect("a member's tap opens its details and posts the slot", "True 3 OnCall 3",
                     slotPanel.activeSelf + " " + slotPanel.GetComponent<SlotPanel>().slotIndex + " " + string.Join("|", probe.received.ToArray()));
            slotPanel.SetActive(false);
            panel.slotDetailsEnabled = false;
            panel.OnSlotPressed(2);
            m.Expect("without slot details only the message", "False OnCall 3|OnCall 2", slotPanel.activeSelf + " " + string.Join("|", probe.received.ToArray()));
            panel.slotDetailsEnabled = true;
            panel.fightRunning = true;
            panel.OnSlotPressed(2);
            m.Expect("during a fight the details still open", true, slotPanel.activeSelf);
            slotPanel.SetActive(false);

            panel.OnSlotPressed(4);
            m.Expect("an empty slot during a fight, roster closed: no recruit", false, recruit.activeSelf);
            party.SetActive(true);
            panel.OnSlotPressed(4);
            m.Expect("with the roster open it recruits into the slot", "True 4", recruit.activeSelf + " " + recruit.GetComponent<RecruitScreen>().targetPartySlot);
            recruit.SetActive(false);
            party.SetActive(false);
            panel.fightRunning = false;
            panel.OnSlotPressed(0);
            m.Expect("with the menu available and the roster closed it recruits too", "True 0", recruit.activeSelf + " " + recruit.GetComponent<RecruitScreen>().targetPartySlot);
            recruit.SetActive(false);
            probe.received.Clear();
            w.hub.atMainMenu = true;
            panel.OnSlotPressed(3);
            panel.OnSlotPressed(0);
            m.Expect("at the main menu a tap does nothing", "False False 0", slotPanel.activeSelf + " " + recruit.activeSelf + " " + probe.received.Count);

            w.hub.atMainMenu = false;
            panel.OpenSlotPanel();
            m.Expect("the slot panel handler opens the first member's slot and selects 0", "True 2 open 0",
                     slotPanel.activeSelf + " " + slotPanel.GetComponent<SlotPanel>().slotIndex + " open " + slotPanel.GetComponent<SlotPanel>().openSubPanel);
            MessageSender.Unregister(MessageCall.Channel, probe.gameObject);
            QuestTables.ForgetTexts();
            SaverTables.CleanUpWorld();
            return m.ToString();
        }

        public static string QuestsIndicatorAndWindows()
        {
            var m = new Mismatches();
            NeighbourFakes.Reset();
            SaverTables.World w = SaverTables.NewWorld();
            PanelController panel = Panel(w);
            w.hub.completedQuests = new List<string> { "First", "Second", "Other" };
            Quest first = CharacterSupport.New<Quest>("First"), second = CharacterSupport.New<Quest>("Second");
            Quest third = CharacterSupport.New<Quest>("Third");
            second.linkedQuest = first;
            third.linkedQuest = second;
            // A chain that loops back ends when it meets a quest again.
            first.linkedQuest = third;
            third.chainFlag = true;
            w.hub.activeQuest = third;
            panel.AbandonQuest();
            m.Expect("a chained quest forgets its chain and goes", "Other null", string.Join(",", w.hub.completedQuests.ToArray()) + " " +
                     (w.hub.activeQuest == null ? "null" : w.hub.activeQuest.name));

            // The indicator: the first active marker named after the indicator goodie type.
            w.hub.goodieMarkers = new List<GameObject>();
            foreach (string name in new[] { "Type1", ServiceTexts.IndicatorGoodieType.ToString() })
            {
                GameObject marker = CharacterSupport.NewObject(name);
                marker.AddComponent<UISprite>();
                UIFlipbook flipbook = marker.AddComponent<UIFlipbook>();
                flipbook.SetNamePrefix("lamp");
                flipbook.enabled = false;
                w.hub.goodieMarkers.Add(marker);
            }
            GameObject lamp = w.hub.goodieMarkers[1];
            panel.UpdateIndicator(true);
            m.Expect("on: its flipbook runs from its first frame", "True lamp1 False", lamp.GetComponent<UIFlipbook>().enabled + " " +
                     lamp.GetComponent<UISprite>().spriteName + " " + w.hub.goodieMarkers[0].GetComponent<UIFlipbook>().enabled);
            panel.UpdateIndicator(false);
            m.Expect("off: it stops", false, lamp.GetComponent<UIFlipbook>().enabled);
            lamp.SetActive(false);
            panel.UpdateIndicator(true);
            m.Expect("an inactive marker is left alone", false, lamp.GetComponent<UIFlipbook>().enabled);

            // The handlers toggle the menu panel, then open their window.
            GameObject map = Registered(ServiceTexts.MenuWindowNames[3], null);
            GameObject help = Registered(ServiceTexts.MenuWindowNames[7], null);
            GameObject quest = Registered(ServiceTexts.QuestWindowObject, null), noQuest = Registered(ServiceTexts.NoQuestWindowObject, null);
            panel.ToggleMenuPanel();
            panel.OpenWindow4();
            m.Expect("a handler closes the menu it opened and opens its window", "False True", panel.menuPanel.activeSelf + " " + map.activeSelf);
            panel.OpenQuestWindow();
            m.Expect("no active quest: the no-quest window", "False True", quest.activeSelf + " " + noQuest.activeSelf);
            panel.fightRunning = true;
            panel.ToggleWindow8();
            m.Expect("the eighth does not flip during a fight", false, help.activeSelf);
            panel.fightRunning = false;
            panel.ToggleWindow8();
            panel.ToggleWindow8();
            panel.ToggleWindow8();
            m.Expect("and flips otherwise", true, help.activeSelf);
            m.Expect("the goodie tests", "False False", PanelController.HasActiveGoodieA() + " " + PanelController.HasActiveGoodieB());
            Goodie goodie = CharacterSupport.New<Goodie>("Lamp");
            goodie.displayedFlag = goodie.partyFlag = true;
            w.hub.goodies = new List<Goodie> { goodie };
            m.Expect("an inactive goodie counts for neither", "False False", PanelController.HasActiveGoodieA() + " " + PanelController.HasActiveGoodieB());
            goodie.active = true;
            m.Expect("an active one for both", "True True", PanelController.HasActiveGoodieA() + " " + PanelController.HasActiveGoodieB());
            QuestTables.ForgetTexts();
            SaverTables.CleanUpWorld();
            return m.ToString();
        }
    }
}
