using System.Collections.Generic;
using VezerEngine;

namespace VezerTests
{
    public class GUIScrollState { public float position; }
    public class GUIDerivedScrollState : GUIScrollState {}
    public class GUIEditorState {}

    // The GUI's state objects by control ID; returns the mismatches, one a line. Control IDs from
    // 9100 on are this test's.
    public static class GUIStateObjectCacheCalls
    {
        public static string StateObjectsByExactType()
        {
            var log = new MathCheck();
            var first = (GUIScrollState)GUIStateObjectCache.GetStateObject(typeof(GUIScrollState), 9100);
            first.position = 12.5f;
            log.Equal("same type and ID: the same object", ReferenceEquals(GUIStateObjectCache.GetStateObject(typeof(GUIScrollState), 9100), first), true);
            log.Equal("another ID: another object", ReferenceEquals(GUIStateObjectCache.GetStateObject(typeof(GUIScrollState), 9101), first), false);

            object editor = GUIStateObjectCache.GetStateObject(typeof(GUIEditorState), 9100);
            log.Equal("another type replaces the entry", editor is GUIEditorState, true);
            log.Equal("the replacement is kept", ReferenceEquals(GUIStateObjectCache.QueryStateObject(typeof(GUIEditorState), 9100), editor), true);
            log.Equal("the old object is gone", GUIStateObjectCache.QueryStateObject(typeof(GUIScrollState), 9100), null);
            var fresh = (GUIScrollState)GUIStateObjectCache.GetStateObject(typeof(GUIScrollState), 9100);
            log.Equal("back to the first type: a new object", fresh != first && fresh.position == 0.0f, true);

            // A derived object matches a query for its base, but not a get of the base.
            object derived = GUIStateObjectCache.GetStateObject(typeof(GUIDerivedScrollState), 9102);
            log.Equal("query by base finds the derived object", ReferenceEquals(GUIStateObjectCache.QueryStateObject(typeof(GUIScrollState), 9102), derived), true);
            log.Equal("query by object finds it too", ReferenceEquals(GUIStateObjectCache.QueryStateObject(typeof(object), 9102), derived), true);
            object baseObject = GUIStateObjectCache.GetStateObject(typeof(GUIScrollState), 9102);
            log.Equal("get by base makes a base object", baseObject.GetType() == typeof(GUIScrollState), true);
            log.Equal("query by the derived type now misses", GUIStateObjectCache.QueryStateObject(typeof(GUIDerivedScrollState), 9102), null);

            log.Raises<KeyNotFoundException>("query of an unused ID", () => GUIStateObjectCache.QueryStateObject(typeof(GUIScrollState), 9199));
            return log.Result();
        }
    }
}
