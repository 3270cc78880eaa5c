using System;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The game utilities' popups, floating texts and day countdown, and the list entries' message
    // button, read where the player meets them: under the interface root, frame by frame.
    public static class UtilityTables
    {
        private static Transform Root { get { return SceneObjectRegistry.instance.transform; } }

        private static List<Transform> Children()
        {
            var children = new List<Transform>();
            foreach (Transform child in Root)
                children.Add(child);
            return children;
        }

        private static string Depths()
        {
            var depths = new List<string>();
            foreach (Transform child in Children())
                if (child.GetComponent<NoticePopup>() != null || child.GetComponent<ConfirmPopup>() != null)
                    depths.Add(child.localPosition.z.ToString(CultureInfo.InvariantCulture));
            return string.Join(" ", depths.ToArray());
        }

        private static NoticePopup Notice(int index)
        {
            var notices = new List<NoticePopup>();
            foreach (Transform child in Children())
                if (child.GetComponent<NoticePopup>() != null)
                    notices.Add(child.GetComponent<NoticePopup>());
            return index < notices.Count ? notices[index] : null;
        }

        private static MessageProbe s_Target;
        private static GameObject s_Waiting;
        private static GameObject s_FollowUp;

        // Two notices, a wait notice, a sprite notice and a two-choice popup, one after another.
        public static string StartPopups()
        {
            var m = new Mismatches();
            CharacterSupport.CleanUp();
            s_Target = CharacterSupport.New<MessageProbe>("Target");
            s_FollowUp = CharacterSupport.NewObject(ServiceTexts.NoticeFollowUpObject);
            s_FollowUp.SetActive(false);
            NeighbourFakes.Register(ServiceTexts.NoticeFollowUpObject, s_FollowUp);
            GameUtil.ShowNotice("First", "one");
            GameUtil.ShowNotice("Second", "two");
            m.Expect("each newer notice nearer the camera", "-21 -22", Depths());
            m.Expect("under the root, active, unit scale, filled", "True True (1.0, 1.0, 1.0) Second two",
                     ReferenceEquals(Notice(1).transform.parent, Root) + " " + Notice(1).gameObject.activeSelf + " " + Notice(1).transform.localScale + " " +
                     Notice(1).titleText + " " + Notice(1).bodyText);
            m.Expect("the labels wait for the start", "", Notice(0).titleLabel.GetText());
            s_Waiting = GameUtil.ShowNoticeNoButton("Wait", "please");
            m.Expect("the wait notice is returned without its button", "True False",
                     ReferenceEquals(s_Waiting, Notice(2).gameObject) + " " + Notice(2).buttonObject.activeSelf);
            GameUtil.ShowNoticeWithSprite("Found", "a gem", "gem");
            GameUtil.ShowConfirmPopup("Sure?", "really", s_Target.gameObject, "OnYes", "OnNo");
            m.Expect("the two-choice popup counts apart", "-21 -22 -23 -24 -21 4 1", Depths() + " " + NoticePopup.openCount + " " + ConfirmPopup.openCount);
            m.Expect("what is shown", "Notice First: one|Notice Second: two|NoticeNoButton Wait: please|SpriteNotice Found: a gem gem|Confirm Sure?: really",
                     NeighbourFakes.PopupsJoined());
            return m.ToString();
        }

        public static string PopupsAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "started":
                    m.Expect("the labels show the texts", "First one Found gem", Notice(0).titleLabel.GetText() + " " + Notice(0).bodyLabel.GetText() + " " +
                             Notice(3).titleLabel.GetText() + " " + Notice(3).iconSprite.GetSpriteName());
                    m.Expect("the menu is closed while they are up", false, PanelController.instance.menuAvailable);
                    NeighbourFakes.OpenChoice().Confirm();
                    NeighbourFakes.OpenChoice().Cancel();
                    m.Expect("confirmed once: the target hears the confirm message only", "OnYes", string.Join("|", s_Target.received.ToArray()));
                    VezerEngine.Object.Destroy(s_Waiting);
                    Notice(0).Close();
                    Notice(1).OnButton();
                    break;
                case "closed":
                    m.Expect("closed popups are gone and the counts follow", "-24 1 0", Depths() + " " + NoticePopup.openCount + " " + ConfirmPopup.openCount);
                    m.Expect("the menu is open again", true, PanelController.instance.menuAvailable);
                    m.Expect("the button brought up the follow-up", true, s_FollowUp.activeSelf);
                    NeighbourFakes.CloseNotices();
                    break;
                case "empty":
                    m.Expect("all gone", "0 0", NoticePopup.openCount + " " + Depths().Length);
                    GameUtil.ShowNotice("Again", "three");
                    m.Expect("the next notice lies at -21 again", "-21", Depths());
                    NeighbourFakes.ClosePopups();
                    NoticePopup.openCount = 1;
                    DestroyTwoNotices();
                    m.Expect("the count never goes below 0", 0, NoticePopup.openCount);
                    SoundPlayer.instance.noticePrefab = null;
                    using (var log = new LogCapture())
                    {
                        m.Expect("no prefab: nothing, logged, the count kept", "True 0 1",
                                 (GameUtil.ShowNoticeNoButton("Lost", "none") == null) + " " + NoticePopup.openCount + " " + log.Count("error", "noticePrefab"));
                    }
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // Two notices go while the count says one.
        private static void DestroyTwoNotices()
        {
            var a = new GameObject("A").AddComponent<NoticePopup>();
            var b = new GameObject("B").AddComponent<NoticePopup>();
            VezerEngine.Object.DestroyImmediate(a.gameObject);
            VezerEngine.Object.DestroyImmediate(b.gameObject);
        }

        private static GameObject s_Plain;
        private static GameObject s_Red;

        // Two floating texts: one in the prefab's colour, one red.
        public static string StartFloatingTexts()
        {
            var m = new Mismatches();
            CharacterSupport.CleanUp();
            s_Plain = GameUtil.ShowFloatingTextAt("-7", new Vector3(1f, 2f, 3f));
            s_Red = GameUtil.ShowFloatingText("+4", new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), Color.red);
            m.Expect("placed under the root, a little nearer, at the label's size", "True (1.0, 2.0, 2.0) (30.0, 30.0, 0.0) True",
                     ReferenceEquals(s_Plain.transform.parent, Root) + " " + s_Plain.transform.position + " " + s_Plain.transform.localScale + " " + s_Plain.activeSelf);
            m.Expect("the texts and colours", "-7|+4 RGBA(1.000, 0.000, 0.000, 1.000)", NeighbourFakes.FloatingTextsJoined("|"));
            m.Expect("the motion", "(0.0, 0.7, 0.0) (1.0, 0.0, 0.0)", s_Plain.GetComponent<FadeAndDestroy>().motion + " " + s_Red.GetComponent<FadeAndDestroy>().motion);
            return m.ToString();
        }

        public static string FloatingTextsAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "half":
                    float alpha = s_Red.GetComponent<UILabel>().GetColor().a;
                    m.ExpectTrue("fading, the colour kept (" + alpha + ")", alpha > 0.02f && alpha < 0.98f && s_Red.GetComponent<UILabel>().GetColor().r == 1f);
                    m.ExpectTrue("rising (" + s_Plain.transform.position + ")", s_Plain.transform.position.y > 2.05f && s_Plain.transform.position.y < 2.5f);
                    break;
                case "moved":
                    m.Expect("moved by 0.8 of the motion and faded out", "(0.8, 0.0, -1.0) 0 (1.0, 2.6, 2.0)",
                             s_Red.transform.position + " " + s_Red.GetComponent<UILabel>().GetColor().a + " " + s_Plain.transform.position);
                    m.Expect("still there", "True True", (s_Plain != null) + " " + (s_Red != null));
                    break;
                case "gone":
                    m.Expect("destroyed after 1.5 s", "False False", (s_Plain != null) + " " + (s_Red != null));
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // The countdown's text and badge at moments around its day.
        public static string Countdown()
        {
            var m = new Mismatches();
            GameObject holder = CharacterSupport.NewObject("Countdown");
            holder.SetActive(false);
            holder.AddComponent<UILabel>();
            GameUtil countdown = holder.AddComponent<GameUtil>();
            countdown.countdownBadge = CharacterSupport.NewObject("Badge").AddComponent<UISprite>();
            countdown.Awake();
            var cases = new[]
            {
                new object[] { new DateTime(2013, 1, 1, 12, 0, 0), "82 days badgeLater" },
                new object[] { new DateTime(2013, 2, 10, 0, 0, 0), "43 days badgeLater" },
                new object[] { new DateTime(2013, 2, 11, 0, 0, 0), "42 days badgeWeeks" },
                new object[] { new DateTime(2013, 3, 3, 0, 0, 0), "22 days badgeWeeks" },
                new object[] { new DateTime(2013, 3, 4, 0, 0, 0), "21 days badgeSoon" },
                new object[] { new DateTime(2013, 3, 23, 23, 0, 0), "1 days badgeSoon" },
                new object[] { new DateTime(2013, 3, 24, 1, 0, 0), "Out now! badgeSoon" },
                new object[] { new DateTime(2013, 3, 25, 0, 0, 0), "Out now! badgeSoon" },
                new object[] { new DateTime(2014, 1, 1, 0, 0, 0), "Out now! badgeSoon" },
            };
            foreach (object[] c in cases)
            {
                countdown.RefreshCountdown((DateTime)c[0]);
                m.Expect("at " + ((DateTime)c[0]).ToString("yyyy-MM-dd HH:mm", CultureInfo.InvariantCulture), c[1],
                         countdown.countdownLabel.GetText() + " " + countdown.countdownBadge.GetSpriteName());
            }
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static ParentFinder s_ByParent;
        private static ParentFinder s_ByName;
        private static ParentFinder s_Lost;
        private static MessageProbe s_Parent;
        private static MessageProbe s_Named;

        // Three entries: one sending its index to its parent, one a text to a named object, one
        // whose target is not there. Each is clicked once.
        public static string StartParentFinders()
        {
            var m = new Mismatches();
            s_Parent = CharacterSupport.New<MessageProbe>("List");
            s_Named = CharacterSupport.New<MessageProbe>("Board");
            s_ByParent = Entry("Entry0", "OnPickValue", "", true, "");
            s_ByParent.transform.parent = s_Parent.transform;
            s_ByParent.numericValue = 3f;
            s_ByName = Entry("Entry1", "OnPickText", "sword", false, "Board");
            s_ByName.numericValue = 4f;
            s_Lost = Entry("Entry2", "OnPickValue", "", false, "Nowhere");
            return m.ToString();
        }

        private static ParentFinder Entry(string name, string method, string text, bool useParent, string targetName)
        {
            ParentFinder entry = CharacterSupport.New<ParentFinder>(name);
            entry.methodName = method;
            entry.stringArgument = text;
            entry.useParent = useParent;
            entry.targetName = targetName;
            return entry;
        }

        public static string ParentFindersAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "started":
                    m.Expect("targets found at start", "List Board (null)", s_ByParent.target.name + " " + s_ByName.target.name + " " + Mismatches.Show(s_Lost.target));
                    foreach (ParentFinder entry in new[] { s_ByParent, s_ByName, s_Lost })
                        entry.SendMessage("OnPointerClick");
                    m.Expect("nothing in the click's frame", "0 0", s_Parent.received.Count + " " + s_Named.received.Count);
                    s_Log = new LogCapture();
                    break;
                case "sent":
                    s_Log.Dispose();
                    m.Expect("the index to the parent, the text over the index", "OnPickValue 3|OnPickText sword",
                             string.Join("|", s_Parent.received.ToArray()) + "|" + string.Join("|", s_Named.received.ToArray()));
                    m.Expect("a missing target is logged with its name", 1, s_Log.Count("error", ParentFinder.MissingTargetError + "Nowhere"));
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        private static LogCapture s_Log;
    }
}
