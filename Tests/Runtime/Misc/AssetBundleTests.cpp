/*
 * Exercises an asset bundle object through a write and read cycle and through its preload range
 * checks. The first test fills the fields, writes them to bytes, reads these into a second bundle
 * and writes that one again, which must reproduce the same bytes. The second test checks that an
 * asset's index and size select entries of the preload table only when they fit. Bundles are
 * created and destroyed through the engine's object functions, wrapped in a unique pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Misc/AssetBundle.h"
#include "Common/TransferTestSupport.h"

using namespace RecordTransferTest;

namespace
{
struct BundleDeleter
{
    // A plain delete would bypass the engine's own release function, so the pointer type carries
    // this one. It also runs when an ASSERT leaves the test early.
    void operator()(AssetBundle* bundle) const { DeleteObjectWithLabel(bundle); }
};
typedef std::unique_ptr<AssetBundle, BundleDeleter> BundlePtr;

BundlePtr MakeBundle()
{
    return BundlePtr(static_cast<AssetBundle*>(ProduceObject<AssetBundle>(kMemBaseObject, kCreateObjectFromNonMainThread)));
}

AssetInfo Info(int index, int size, int instanceID)
{
    AssetInfo info;
    info.preloadIndex = index;
    info.preloadSize = size;
    info.asset.SetInstanceID(instanceID);
    return info;
}
}

TEST(AssetBundleObject, RoundTripsItsFieldsAndKeepsEqualKeysInStoredOrder)
{
    BundlePtr bundle = MakeBundle();
    EXPECT_EQ(bundle->GetHideFlags(), 4);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    bundle->SetName("bundle");
    for (int id : {2001, 2002, 2003})
    {
        PPtr<Object> pointer;
        pointer.SetInstanceID(id);
        bundle->m_PreloadTable.push_back(pointer);
    }
    bundle->m_Container.emplace("assets/cube.prefab", Info(0, 2, 2001));
    // The same key is added twice with different assets, so the container must keep both, in this
    // order.
    bundle->m_Container.emplace("assets/cube.prefab", Info(2, 1, 2003));
    bundle->m_Container.emplace("assets/a.txt", Info(2, 1, 2003));
    bundle->m_MainAsset = Info(0, 2, 2001);
    bundle->m_ScriptCompatibility.push_back({"Spinner", "Game", "Assembly-CSharp.dll", 0x12345678u});
    bundle->m_ClassCompatibility = {{1, 0xAABBCCDDu}, {4, 0x11223344u}};

    const Bytes bytes = Write(*bundle);
    BundlePtr read = MakeBundle();
    // Reading has to replace the container rather than add to it; this entry must be gone
    // afterwards.
    read->m_Container.emplace("stale", Info(0, 0, 1));
    // Consuming every byte shows that reading and writing agree on the length of the data.
    ASSERT_EQ(Read(bytes, *read), bytes.size());
    EXPECT_EQ(Write(*read), bytes);
    EXPECT_STREQ(read->GetName(), "bundle");
    ASSERT_EQ(read->m_Container.size(), 3u);
    EXPECT_EQ(read->m_Container.count("stale"), 0u);
    // The stored key is in lower case, so finding it with this spelling shows that the lookup
    // ignores case.
    AssetBundle::Range range = read->LookupRange("Assets/Cube.PREFAB");
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.asset.GetInstanceID(), 2001);
    EXPECT_EQ(std::next(range.first)->second.asset.GetInstanceID(), 2003);
    EXPECT_EQ(read->m_ScriptCompatibility.at(0).assemblyName, "Assembly-CSharp.dll");
    EXPECT_EQ(read->m_ClassCompatibility.at(1).second, 0x11223344u);

    const std::string tree = DescribeTypeTree(*bundle, sizeof(AssetBundle));
    for (const char* part : {"m_PreloadTable", "map m_Container", "AssetInfo second", "AssetInfo m_MainAsset",
                             "AssetBundleScriptInfo data", "m_ClassCompatibility", "UInt32 m_RuntimeCompatibility", "AssetBundle Base -1 0x8000 v3"})
        EXPECT_NE(tree.find(part), std::string::npos) << part << "\n" << tree;
}

TEST(AssetBundleObject, PreloadRangesOutsideTheTableYieldNothing)
{
    BundlePtr bundle = MakeBundle();
    bundle->m_PreloadTable.resize(3);
    struct Case
    {
        int index, size;
        bool valid;
        size_t count;
    };
    // The table has 3 entries, so index 2 with size 2 would end at 4 and is refused. An empty
    // range is valid at any index, even -5, as it touches no entry. With index 1 and size
    // 0x7FFFFFFF the end does not fit in a signed int, so the check must not depend on that sum.
    const Case cases[] = {{0, 3, true, 3}, {2, 1, true, 1}, {0, 0, true, 0}, {-5, 0, true, 0},
                          {2, 2, false, 0}, {-1, 1, false, 0}, {1, 0x7FFFFFFF, false, 0}};
    for (const Case& c : cases)
    {
        const AssetInfo info = Info(c.index, c.size, 0);
        EXPECT_EQ(bundle->IsPreloadRangeValid(info), c.valid) << c.index << " " << c.size;
        // A refused range comes back empty, so a caller that only iterates over it visits nothing.
        EXPECT_EQ(bundle->PreloadRange(info).size(), c.count) << c.index << " " << c.size;
    }
}
