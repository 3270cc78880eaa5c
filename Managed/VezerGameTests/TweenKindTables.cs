using System.Collections;
using System.Collections.Generic;
using VezerEngine;
using K = TweenConstants;

namespace VezerGameTests
{
    // Each kind of tween from its launcher to its end values, 0.5 s (15 frames) each unless the
    // case says otherwise, and the path utilities.
    public static class TweenKindTables
    {
        private static GameObject New(string name, Vector3 position)
        {
            GameObject made = TweenLifecycleTables.New(name);
            made.transform.position = position;
            return made;
        }

        private static GameObject Named(string name)
        {
            return TweenLifecycleTables.Named(name);
        }

        private static Hashtable Args(params object[] keysAndValues)
        {
            var table = TweenEngine.MakeArgs(keysAndValues);
            table["duration"] = 0.5f;
            return table;
        }

        private static string V(Vector3 value)
        {
            return string.Format(System.Globalization.CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###})", Clean(value.x), Clean(value.y), Clean(value.z));
        }

        // Angles near a full turn read as 0.
        private static float Clean(float value)
        {
            return Mathf.Abs(value) < 5e-4f || Mathf.Abs(value - 360f) < 5e-4f ? 0f : value;
        }

        public static string StartKinds()
        {
            TweenLifecycleTables.CleanUp();
            var parent = New("Parent", new Vector3(10f, 0f, 0f));

            // Translations: to an axis in world and local space, to a transform's position in local
            // space, and by an amount in self space on an object turned 90 degrees about y.
            TweenEngine.LaunchTransformTween(New("ToY", new Vector3(1f, 2f, 3f)), Args("y", 5f));
            GameObject local = New("ToLocalY", Vector3.zero);
            local.transform.parent = parent.transform;
            local.transform.localPosition = new Vector3(1f, 2f, 3f);
            TweenEngine.LaunchTransformTween(local, Args("y", 5f, "isLocal", true));
            GameObject marker = New("Marker", new Vector3(4f, 4f, 4f));
            GameObject toMarker = New("ToMarkerLocal", Vector3.zero);
            toMarker.transform.parent = parent.transform;
            TweenEngine.LaunchTransformTween(toMarker, Args("position", marker.transform, "isLocal", true));
            GameObject turned = New("BySelf", Vector3.zero);
            turned.transform.eulerAngles = new Vector3(0f, 90f, 0f);
            TweenEngine.LaunchSimpleTweenA(turned, Args("amount", new Vector3(1f, 0f, 0f), "easing", "Linear"));
            GameObject world = New("ByWorld", Vector3.zero);
            world.transform.eulerAngles = new Vector3(0f, 90f, 0f);
            TweenEngine.LaunchMoveAdd(world, Args("amount", new Vector3(1f, 0f, 0f), "space", "World", "easing", "Linear"));
            // An increment tween while the parent moves: the object follows and still travels.
            GameObject riding = New("Riding", Vector3.zero);
            riding.transform.parent = parent.transform;
            riding.transform.localPosition = Vector3.zero;
            TweenEngine.LaunchSimpleTweenA(riding, Args("amount", new Vector3(0f, 0f, 2f), "space", VezerEngine.Space.World, "easing", "Linear"));

            // Scales.
            TweenEngine.LaunchScaleBy(New("ScaleBy", Vector3.zero), Args("amount", new Vector3(2f, 1f, 0.5f)));
            TweenEngine.LaunchScaleAdd(New("ScaleAdd", Vector3.zero), Args("amount", new Vector3(2f, 1f, 0.5f)));
            GameObject scaleY = New("ScaleByY", Vector3.zero);
            scaleY.transform.localScale = new Vector3(2f, 2f, 2f);
            TweenEngine.LaunchScaleBy(scaleY, Args("y", 3f));
            GameObject scaleTo = New("ScaleToY", Vector3.zero);
            scaleTo.transform.localScale = new Vector3(2f, 2f, 2f);
            TweenEngine.LaunchTransformTweenB(scaleTo, Args("y", 3f));

            // Turns: the short way from 350 to 10 and from 10 to 350; full turns and degrees.
            GameObject short1 = New("Turn350To10", Vector3.zero);
            short1.transform.eulerAngles = new Vector3(0f, 350f, 0f);
            TweenEngine.LaunchTurnTo(short1, Args("rotation", new Vector3(0f, 10f, 0f), "easing", TweenEngine.Ease.Linear));
            GameObject short2 = New("Turn10To350", Vector3.zero);
            short2.transform.eulerAngles = new Vector3(0f, 10f, 0f);
            TweenEngine.LaunchTurnTo(short2, Args("y", 350f, "easing", TweenEngine.Ease.Linear));
            TweenEngine.LaunchTurnBy(New("TurnBy", Vector3.zero), Args("amount", new Vector3(0f, 1f, 0f), "easing", "Linear"));
            TweenEngine.LaunchTurnAdd(New("TurnAdd", Vector3.zero), Args("amount", new Vector3(0f, 90f, 0f), "easing", "Linear"));
            TweenEngine.LaunchFacingTo(New("FaceY", Vector3.zero), Args("facingTarget", new Vector3(5f, 5f, 0f), "axis", "y", "easing", "Linear"));

            // Kicks come back to rest; a negative amplitude mirrors a positive one.
            TweenEngine.LaunchSimpleTweenB(New("KickUp", new Vector3(0f, 1f, 0f)), Args("amount", new Vector3(0f, 1f, 0f)));
            TweenEngine.LaunchSimpleTweenB(New("KickRight", Vector3.zero), Args("x", 2f));
            TweenEngine.LaunchSimpleTweenB(New("KickLeft", Vector3.zero), Args("x", -2f));
            TweenEngine.TweenVector(New("KickScale", Vector3.zero), Args("y", 0.5f));
            TweenEngine.LaunchKickRotation(New("KickTurn", Vector3.zero), Args("amount", new Vector3(0f, 30f, 0f)));

            // Jitters from a seeded generator: within the shrinking range, at rest at the end.
            Random.seed = 1234;
            TweenEngine.LaunchJitterPosition(New("Jitter", new Vector3(5f, 0f, 0f)), Args("amount", new Vector3(1f, 0f, 0f)));
            TweenEngine.LaunchJitterScale(New("JitterScale", Vector3.zero), Args("y", 0.5f));

            // Colour holders: a renderer before a light; descendants first; a light alone.
            GameObject lit = New("LitCube", Vector3.zero);
            lit.AddComponent<MeshRenderer>();
            lit.AddComponent<Light>().color = Color.green;
            GameObject lamp = New("Lamp", Vector3.zero);
            lamp.AddComponent<Light>().color = Color.white;
            GameObject child = New("LampChild", Vector3.zero);
            child.AddComponent<Light>().color = Color.white;
            child.transform.parent = lamp.transform;
            GameObject grandchild = New("LampGrandchild", Vector3.zero);
            grandchild.AddComponent<Light>().color = Color.white;
            grandchild.transform.parent = child.transform;
            GameObject second = New("LampChild2", Vector3.zero);
            second.transform.parent = lamp.transform;
            TweenEngine.LaunchColorTo(lamp, Args("color", new Color(1f, 0f, 0f, 1f), "amount", 0.5f));
            TweenEngine.LaunchColorTo(lit, Args("alpha", 0f));
            GameObject alone = New("LampAlone", Vector3.zero);
            alone.AddComponent<Light>().color = Color.white;
            GameObject aloneChild = New("LampAloneChild", Vector3.zero);
            aloneChild.AddComponent<Light>().color = Color.white;
            aloneChild.transform.parent = alone.transform;
            TweenEngine.QuickColorFrom(alone, Color.red, 0.5f);
            GameObject faded = New("LampAlpha", Vector3.zero);
            faded.AddComponent<Light>().color = Color.white;
            GameObject fadedChild = New("LampAlphaChild", Vector3.zero);
            fadedChild.AddComponent<Light>().color = Color.white;
            fadedChild.transform.parent = faded.transform;
            TweenEngine.LaunchColorTo(faded, Args("a", 0.2f, "alpha", 0.7f, "includeChildren", false));

            // Reverse launchers: from a position back, from a scale, from a turn.
            TweenEngine.QuickMoveFrom(New("MoveFrom", new Vector3(1f, 1f, 1f)), new Vector3(-4f, 0f, 0f), 0.5f);
            TweenEngine.QuickScaleFrom(New("ScaleFrom", Vector3.zero), new Vector3(3f, 3f, 3f), 0.5f);
            TweenEngine.QuickTurnFrom(New("TurnFrom", Vector3.zero), new Vector3(0f, 90f, 0f), 0.5f);

            // A path through three points from where the object is, facing along it.
            GameObject pathMover = New("PathMover", new Vector3(0f, 5f, 0f));
            TweenEngine.LaunchTransformTween(pathMover, Args("path", new[] { Vector3.zero, new Vector3(10f, 0f, 0f), new Vector3(10f, 0f, 10f) },
                                                             "faceAlongPath", true, "easing", TweenEngine.Ease.Linear));
            return "";
        }

        public static string KindsAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "started":
                    // The reverse launchers set their start at once.
                    m.Expect("move from: at the start", V(new Vector3(-4f, 0f, 0f)), V(Named("MoveFrom").transform.position));
                    m.Expect("scale from: at the start", V(new Vector3(3f, 3f, 3f)), V(Named("ScaleFrom").transform.localScale));
                    m.Expect("turn from: at the start", V(new Vector3(0f, 90f, 0f)), V(Named("TurnFrom").transform.eulerAngles));
                    m.Expect("colour from: the light red at once, its child too", "RGBA(1.000, 0.000, 0.000, 1.000) RGBA(1.000, 0.000, 0.000, 1.000)",
                             Named("LampAlone").GetComponent<Light>().color + " " + Named("LampAloneChild").GetComponent<Light>().color);
                    m.Expect("four colour tweens from one launch, three as children", "1 1 1 0", TweenEngine.CountTweens(Named("Lamp")) + " " +
                             TweenEngine.CountTweens(Named("LampChild")) + " " + TweenEngine.CountTweens(Named("LampGrandchild")) + " " +
                             (TweenEngine.CountTweens(Named("LampChild2")) - 1));
                    m.Expect("the copies are marked", "False True", Named("Lamp").GetComponent<TweenEngine>().args.Contains(K.IsChild) + " " +
                             Named("LampGrandchild").GetComponent<TweenEngine>().args.Contains(K.IsChild));
                    m.Expect("the kicks ease by no curve", "Kick", Named("KickUp").GetComponent<TweenEngine>().args[K.Easing].ToString());
                    m.Expect("the jitters have no easing of their own", false, Named("Jitter").GetComponent<TweenEngine>().args.Contains(K.Easing));
                    break;
                case "middle":
                    // Frame 8 of 15.
                    Named("Parent").transform.position += new Vector3(0f, 3f, 0f);
                    TweenEngine jitter = Named("Jitter").GetComponent<TweenEngine>();
                    float range = 1f - jitter.progress;
                    Vector3 offset = Named("Jitter").transform.position - new Vector3(5f, 0f, 0f);
                    m.ExpectTrue("the jitter within its shrinking range: " + offset + " of " + range,
                                 Mathf.Abs(offset.x) <= range + 0.067f && offset.y == 0f && offset.z == 0f);
                    m.ExpectTrue("the kick swings", Named("KickUp").transform.position != new Vector3(0f, 1f, 0f));
                    m.Expect("the mirrored kick", V(-Named("KickRight").transform.position), V(Named("KickLeft").transform.position));
                    m.ExpectTrue("the 350→10 turn goes the short way", Named("Turn350To10").transform.eulerAngles.y > 350f || Named("Turn350To10").transform.eulerAngles.y < 10f);
                    m.ExpectTrue("the 10→350 turn goes the short way", Named("Turn10To350").transform.eulerAngles.y > 350f || Named("Turn10To350").transform.eulerAngles.y < 10f);
                    m.Expect("the facing turn keeps to y", "0 0", Clean(Named("FaceY").transform.eulerAngles.x) + " " + Clean(Named("FaceY").transform.eulerAngles.z));
                    GameObject path = Named("PathMover");
                    m.ExpectTrue("the path mover faces ahead along its curve", path.GetComponent<TweenEngine>().args[K.FacingTarget] is Vector3);
                    break;
                case "ended":
                    m.Expect("to y in world", V(new Vector3(1f, 5f, 3f)), V(Named("ToY").transform.position));
                    m.Expect("to y in local", V(new Vector3(1f, 5f, 3f)), V(Named("ToLocalY").transform.localPosition));
                    m.Expect("to a transform's world position, taken as local", V(new Vector3(4f, 4f, 4f)), V(Named("ToMarkerLocal").transform.localPosition));
                    m.Expect("by an amount along its own x, turned 90 about y", V(new Vector3(0f, 0f, -1f)), V(Named("BySelf").transform.position));
                    m.Expect("add an amount in world space", V(new Vector3(1f, 0f, 0f)), V(Named("ByWorld").transform.position));
                    m.Expect("the rider travelled its amount relative to the moved parent", V(new Vector3(0f, 0f, 2f)), V(Named("Riding").transform.localPosition));
                    m.Expect("scale by", V(new Vector3(2f, 1f, 0.5f)), V(Named("ScaleBy").transform.localScale));
                    m.Expect("scale add", V(new Vector3(3f, 2f, 1.5f)), V(Named("ScaleAdd").transform.localScale));
                    m.Expect("scale by y", V(new Vector3(2f, 6f, 2f)), V(Named("ScaleByY").transform.localScale));
                    m.Expect("scale to y", V(new Vector3(2f, 3f, 2f)), V(Named("ScaleToY").transform.localScale));
                    m.Expect("350 → 10", V(new Vector3(0f, 10f, 0f)), V(Named("Turn350To10").transform.eulerAngles));
                    m.Expect("10 → 350", V(new Vector3(0f, 350f, 0f)), V(Named("Turn10To350").transform.eulerAngles));
                    m.Expect("a full turn ends where it began", V(Vector3.zero), V(Named("TurnBy").transform.eulerAngles));
                    m.Expect("a quarter turn", V(new Vector3(0f, 90f, 0f)), V(Named("TurnAdd").transform.eulerAngles));
                    m.Expect("facing (5, 5, 0) about y only", V(new Vector3(0f, 90f, 0f)), V(Named("FaceY").transform.eulerAngles));
                    m.Expect("kick up back at rest", V(new Vector3(0f, 1f, 0f)), V(Named("KickUp").transform.position));
                    m.Expect("kick right back at rest", V(Vector3.zero), V(Named("KickRight").transform.position));
                    m.Expect("kick scale back at rest", V(Vector3.one), V(Named("KickScale").transform.localScale));
                    m.Expect("kick turn back at rest", V(Vector3.zero), V(Named("KickTurn").transform.eulerAngles));
                    m.Expect("jitter at rest", V(new Vector3(5f, 0f, 0f)), V(Named("Jitter").transform.position));
                    m.Expect("jitter scale at rest", V(Vector3.one), V(Named("JitterScale").transform.localScale));
                    m.Expect("the lamp and its light descendants red at half alpha",
                             "RGBA(1.000, 0.000, 0.000, 0.500) RGBA(1.000, 0.000, 0.000, 0.500) RGBA(1.000, 0.000, 0.000, 0.500)",
                             Named("Lamp").GetComponent<Light>().color + " " + Named("LampChild").GetComponent<Light>().color + " " +
                             Named("LampGrandchild").GetComponent<Light>().color);
                    m.Expect("the renderer coloured, its light left", "0 RGBA(0.000, 1.000, 0.000, 1.000)",
                             Named("LitCube").GetComponent<Renderer>().material.color.a + " " + Named("LitCube").GetComponent<Light>().color);
                    m.Expect("back from red, its child too", "RGBA(1.000, 1.000, 1.000, 1.000) RGBA(1.000, 1.000, 1.000, 1.000)",
                             Named("LampAlone").GetComponent<Light>().color + " " + Named("LampAloneChild").GetComponent<Light>().color);
                    m.Expect("alpha over a, children left", "RGBA(1.000, 1.000, 1.000, 0.700) RGBA(1.000, 1.000, 1.000, 1.000)",
                             Named("LampAlpha").GetComponent<Light>().color + " " + Named("LampAlphaChild").GetComponent<Light>().color);
                    m.Expect("moved back", V(new Vector3(1f, 1f, 1f)), V(Named("MoveFrom").transform.position));
                    m.Expect("scaled back", V(Vector3.one), V(Named("ScaleFrom").transform.localScale));
                    m.Expect("turned back", V(Vector3.zero), V(Named("TurnFrom").transform.eulerAngles));
                    m.Expect("the path's last point", V(new Vector3(10f, 0f, 10f)), V(Named("PathMover").transform.position));
                    m.Expect("every tween done", 0, TweenEngine.CountAllTweens());
                    break;
            }
            return m.ToString();
        }

        // The curve through given points and its control points.
        public static string Paths()
        {
            var m = new Mismatches();
            Vector3[] line = { Vector3.zero, new Vector3(1f, 0f, 0f), new Vector3(2f, 0f, 0f) };
            Vector3[] padded = TweenEngine.BuildPathControlPoints(line);
            m.Expect("control points", "(-1, 0, 0) (3, 0, 0) 5", V(padded[0]) + " " + V(padded[4]) + " " + padded.Length);
            m.Expect("at 0.5", V(new Vector3(1f, 0f, 0f)), V(TweenEngine.InterpolatePath(padded, 0.5f)));
            m.Expect("at 0.25", V(new Vector3(0.5f, 0f, 0f)), V(TweenEngine.InterpolatePath(padded, 0.25f)));
            m.Expect("at 0 and 1", V(Vector3.zero) + " " + V(new Vector3(2f, 0f, 0f)), V(TweenEngine.PointOnPath(line, 0f)) + " " + V(TweenEngine.PointOnPath(line, 1f)));
            Vector3[] shifted = { new Vector3(10f, 0f, 0f), new Vector3(11f, 0f, 0f), new Vector3(12f, 0f, 0f) };
            m.Expect("shifted points shift the curve", V(new Vector3(10.5f, 0f, 0f)), V(TweenEngine.PointOnPath(shifted, 0.25f)));
            Vector3[] two = { Vector3.zero, new Vector3(0f, 4f, 0f) };
            m.Expect("two points: the segment", V(new Vector3(0f, 1f, 0f)), V(TweenEngine.PointOnPath(two, 0.25f)));
            m.ExpectTrue("past 1 the last section goes on", TweenEngine.PointOnPath(line, 1.2f).x > 2f);
            m.Expect("below 0 is taken as 0", V(Vector3.zero), V(TweenEngine.PointOnPath(line, -0.5f)));
            m.Expect("one point: none", V(Vector3.zero), V(TweenEngine.PointOnPath(new[] { Vector3.one }, 0.5f)));
            // A closed path runs through every point and ends where it began.
            Vector3[] loop = { Vector3.zero, new Vector3(4f, 0f, 0f), new Vector3(4f, 0f, 4f), Vector3.zero };
            m.Expect("a closed path passes its points", V(loop[1]) + " " + V(loop[2]) + " " + V(Vector3.zero),
                     V(TweenEngine.PointOnPath(loop, 1f / 3f)) + " " + V(TweenEngine.PointOnPath(loop, 2f / 3f)) + " " + V(TweenEngine.PointOnPath(loop, 1f)));
            GameObject placed = TweenLifecycleTables.New("Placed");
            TweenEngine.PutOnPath(placed, new[] { Named("Placed").transform, placed.transform }, 0.5f);
            m.Expect("put on a path of transforms", V(Vector3.zero), V(placed.transform.position));
            return m.ToString();
        }
    }
}
