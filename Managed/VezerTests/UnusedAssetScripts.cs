namespace VezerTests
{
    // A script whose instance fields hold engine objects, for the unused-asset collection's tests.
    public class UnusedAssetHolder : VezerEngine.MonoBehaviour
    {
        public VezerEngine.Object held;
        public object[] more;

        public static void Hold(UnusedAssetHolder holder, VezerEngine.Object target)
        {
            holder.held = target;
        }

        public static void HoldMore(UnusedAssetHolder holder, VezerEngine.Object target)
        {
            holder.more = new object[] { null, new LivenessNode { payload = target } };
        }
    }
}

namespace VezerTests
{
    // A coroutine whose enumerator alone holds an engine object while it waits.
    public class UnusedAssetCoroutines : VezerEngine.MonoBehaviour
    {
        public static string touched = "";

        System.Collections.IEnumerator HoldWhileWaiting(VezerEngine.Object target)
        {
            yield return new VezerEngine.WaitForSeconds(1000.0f);
            touched = target == null ? "gone" : "held";
        }
    }
}
