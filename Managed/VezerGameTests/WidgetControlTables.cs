using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The toolkit's controls over frames: check marks and radio groups, their switches, the
    // remembered choice, the animation player and the click animation.
    public static class WidgetControlTables
    {
        private const string GroupKey = "VezerTests.RememberedGroup";
        private static readonly Dictionary<string, GameObject> s_Objects = new Dictionary<string, GameObject>();

        private static GameObject Make(string name, GameObject parent)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, parent);
            go.AddComponent<ToolkitMessageLog>();
            s_Objects[name] = go;
            return go;
        }

        // A check mark, in its parent's group when it has one (set before its wake-up).
        private static UICheckMark Check(string name, GameObject parent, bool atStart)
        {
            GameObject go = Make(name, parent);
            go.active = false;
            UICheckMark check = go.AddComponent<UICheckMark>();
            check.checkedAtStart = atStart;
            check.groupIsParent = parent != null;
            go.active = true;
            return check;
        }

        private static void Click(string name) { s_Objects[name].SendMessage("OnPointerClick", SendMessageOptions.DontRequireReceiver); }

        private static Animation Animated(string name, float length)
        {
            GameObject go = Make(name, null);
            Animation anim = go.AddComponent<Animation>();
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.CreateLinear(0f, 0f, length, 4f));
            clip.name = "open";
            anim.AddClip(clip, "open");
            anim.clip = clip;
            return anim;
        }

        private static string Sorted(string log)
        {
            var parts = new List<string>(log.Split('|'));
            parts.Sort(string.CompareOrdinal);
            return string.Join("|", parts.ToArray());
        }

        public static string Start()
        {
            s_Objects.Clear();
            ToolkitMessageLog.log.Clear();
            var m = new Mismatches();
            GameObject radio = WidgetToolkitSupport.NewObject("Radio", null);
            Check("R1", radio, false);
            Check("R2", radio, true);
            UICheckMark r3 = Check("R3", radio, false);
            TestQuadWidget mark = WidgetToolkitSupport.NewObject("Mark3", null).AddComponent<TestQuadWidget>();
            s_Objects["Mark3"] = mark.gameObject;
            r3.markWidget = mark;
            Check("Box", null, true);
            Check("O1", WidgetToolkitSupport.NewObject("Optional", null), true).allowNone = true;

            GameObject lamp = WidgetToolkitSupport.NewObject("Lamp", null);
            s_Objects["Lamp"] = lamp;
            TestQuadWidget lampWidget = lamp.AddComponent<TestQuadWidget>();
            UICheckComponentSwitch componentSwitch = s_Objects["Box"].AddComponent<UICheckComponentSwitch>();
            componentSwitch.switchedComponent = lampWidget;
            componentSwitch.enabled = false;
            GameObject shown = WidgetToolkitSupport.NewObject("Shown", null);
            s_Objects["Shown"] = shown;
            WidgetToolkitSupport.NewObject("ShownChild", shown);
            UICheckObjectSwitch objectSwitch = s_Objects["Box"].AddComponent<UICheckObjectSwitch>();
            objectSwitch.switchedObject = shown;
            objectSwitch.invertSwitch = true;
            objectSwitch.enabled = false;

            // A remembered group holding "S2", one that stores nothing yet.
            PlayerPrefs.SetString(GroupKey, "S2");
            GameObject saved = WidgetToolkitSupport.NewObject("Saved", null);
            s_Objects["Saved"] = saved;
            saved.AddComponent<UIRememberedChoice>().prefKey = GroupKey;
            Check("S1", saved, true);
            Check("S2", saved, false);
            PlayerPrefs.DeleteKey(UIToolkitTexts.ChoicePrefix + "Fresh");
            GameObject fresh = WidgetToolkitSupport.NewObject("Fresh", null);
            s_Objects["Fresh"] = fresh;
            fresh.AddComponent<UIRememberedChoice>();
            Check("F1", fresh, true);

            // Animations played by the player in real time while the game is paused.
            Time.timeScale = 0f;
            Animation door = Animated("Door", 0.5f);
            UIAnimationPlayer player = UIAnimationPlayer.Run(door, "open", 1);
            player.doneMessage = "OnAnimationDone";
            m.Expect("the engine does not run a played animation", false, door.enabled);
            Animation back = Animated("Back", 0.5f);
            UIAnimationPlayer.Run(back, "open", -1, UIEnableCondition.SkipIfInactive, UIDisableCondition.DeactivateAfterBackward).doneMessage = "OnAnimationDone";
            Animation asleep = Animated("Asleep", 0.5f);
            asleep.gameObject.active = false;
            m.Expect("an inactive object is skipped", true, UIAnimationPlayer.Run(asleep, "open", 1) == null);
            Animation flap = Animated("Flap", 0.2f);
            flap.gameObject.AddComponent<UIClickAnimation>().directionOnPlay = UIPlayDirection.PlayToggle;
            return m.ToString();
        }

        public static string At(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "1":
                    m.Expect("every check mark reports its start state once", "Box.OnCheckChange(True)|F1.OnCheckChange(True)|O1.OnCheckChange(True)|R1.OnCheckChange(False)|" +
                                                                              "R2.OnCheckChange(True)|R3.OnCheckChange(False)|S1.OnCheckChange(False)|S2.OnCheckChange(True)",
                             Sorted(ToolkitMessageLog.Take()));
                    m.Expect("the restored member is checked", "False True", s_Objects["S1"].GetComponent<UICheckMark>().Checked + " " + s_Objects["S2"].GetComponent<UICheckMark>().Checked);
                    m.Expect("nothing stored: no click hooks", true, s_Objects["F1"].GetComponent<UIEventHooks>() == null);
                    Click("Flap");
                    ToolkitMessageLog.Take();
                    break;
                case "12":
                    // A colour setter stores no change below the colours' tolerance.
                    m.ExpectTrue("the unchecked mark faded out", s_Objects["Mark3"].GetComponent<TestQuadWidget>().color.a < 1e-3f);
                    Click("R3");
                    m.Expect("a radio button unchecks the checked one", "R3.OnPointerClick()|R2.OnCheckChange(False)|R3.OnCheckChange(True)", ToolkitMessageLog.Take());
                    m.Expect("and tells which one spoke", "R3", UICheckMark.lastChanged.name);
                    Click("R3");
                    m.Expect("clicked again: nothing without allowNone", "R3.OnPointerClick()", ToolkitMessageLog.Take());
                    Click("O1");
                    m.Expect("allowNone lets a member go", "O1.OnPointerClick()|O1.OnCheckChange(False)", ToolkitMessageLog.Take());
                    Click("Box");
                    m.Expect("a lone check box unchecks", "Box.OnPointerClick()|Box.OnCheckChange(False)", ToolkitMessageLog.Take());
                    m.Expect("the disabled component switch did nothing; the object switch did, inverted", "True True True",
                             s_Objects["Lamp"].GetComponent<TestQuadWidget>().enabled + " " + s_Objects["Shown"].active + " " + s_Objects["Shown"].transform.GetChild(0).gameObject.active);
                    Click("Box");
                    m.Expect("and checks again", "False False", s_Objects["Shown"].active + " " + s_Objects["Shown"].transform.GetChild(0).gameObject.active);
                    ToolkitMessageLog.Take();
                    Click("S1");
                    m.Expect("a click stores the checked member", "S1", PlayerPrefs.GetString(GroupKey));
                    m.Expect("the first toggle played forward", "4", s_Objects["Flap"].transform.localPosition.x.ToString());
                    Click("Flap");
                    break;
                case "24":
                    m.Expect("the next toggle plays backward", "0", s_Objects["Flap"].transform.localPosition.x.ToString());
                    m.Expect("the door opened in real time and reported once", "4 OnAnimationDone False", s_Objects["Door"].transform.localPosition.x + " " +
                                                                                                       string.Join("|", LogOf("Door").ToArray()) + " " + s_Objects["Door"].GetComponent<UIAnimationPlayer>().enabled);
                    m.Expect("played backward from 0: from its end to 0, then asleep", "0 OnAnimationDone False", s_Objects["Back"].transform.localPosition.x + " " +
                                                                                                                string.Join("|", LogOf("Back").ToArray()) + " " + s_Objects["Back"].active);
                    UIAnimationPlayer.Run(s_Objects["Door"].animation, "open", -1);
                    break;
                case "48":
                    m.Expect("a run backward from the end", "0 OnAnimationDone", s_Objects["Door"].transform.localPosition.x + " " + string.Join("|", LogOf("Door").ToArray()));
                    s_Objects["Fresh"].GetComponent<UIRememberedChoice>().enabled = false;
                    m.Expect("a remembered choice is stored as it shuts down", "F1", PlayerPrefs.GetString(UIToolkitTexts.ChoicePrefix + "Fresh"));
                    Object.DestroyImmediate(s_Objects["Saved"]);
                    Object.DestroyImmediate(s_Objects["Fresh"]);
                    PlayerPrefs.DeleteKey(GroupKey);
                    PlayerPrefs.DeleteKey(UIToolkitTexts.ChoicePrefix + "Fresh");
                    Time.timeScale = 1f;
                    WidgetToolkitSupport.CleanUp();
                    WidgetInputSupport.CollectRecords();
                    break;
            }
            return m.ToString();
        }

        private static List<string> LogOf(string name)
        {
            var found = new List<string>();
            foreach (string line in ToolkitMessageLog.log)
                if (line.StartsWith(name + "."))
                    found.Add(line.Substring(name.Length + 1).Replace("()", ""));
            ToolkitMessageLog.log.RemoveAll(line => line.StartsWith(name + "."));
            return found;
        }
    }
}
