/*
 * Checks the order in which a MutualLinkList delivers a message to the owners of its partners,
 * nodes and lists alike, and that a partner without a handler or an owner is passed over.
 */
#include <gtest/gtest.h>

#include "MiscTestSupport.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Misc/MutualLinkList.h"

using MutualLinkListMessages = PlayerFixture;

TEST_F(MutualLinkListMessages, SendToAllReachesEveryPartnerOwnerLastFirst)
{
    GameObject* holder = MakeGameObject("Users");
    TestReceiver* first = AddReceiver(*holder, "first");
    TestReceiver* second = AddReceiver(*holder, "second");
    TestBehaviour* deaf = AddBehaviour(*holder, "deaf");  // no handler for the message
    TestReceiver* dependent = AddReceiver(*holder, "dependent");

    {
        // This scope ends before the fixture destroys the components, so no link outlives the
        // owner it names.
        MutualLinkList asset;
        MutualLinkNode firstNode(first), secondNode(second), deafNode(deaf);
        MutualLinkList dependentList(dependent);
        asset.LinkNode(firstNode);
        asset.LinkNode(deafNode);
        MutualLinkList::LinkMutual(asset, dependentList);
        asset.LinkNode(secondNode);

        // The pairs stand as first 0, deaf 1, dependent 2, second 3; walking down from 3 gives the
        // order expected below.
        Events().clear();
        asset.SendMessageToAll(kOnApplicationQuit);
        EXPECT_EQ(Events(), (std::vector<std::string>{"second OnApplicationQuit", "dependent OnApplicationQuit",
                                                      "first OnApplicationQuit"}));

        // The other direction: the dependent's list tells the asset's owner, which has none here.
        Events().clear();
        dependentList.SendMessageToAll(kOnApplicationQuit);
        EXPECT_TRUE(Events().empty());
    }
}
