/*
 * Checks that a message sent through a MutualLinkList reaches the owners of the linked partners,
 * starting with the latest link. The partners are components of one game object, joined to the
 * list either by single nodes or by a list of their own.
 */
#include <gtest/gtest.h>

#include "BaseClassesTestSupport.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Utilities/MutualLinkList.h"

TEST(MutualLinkListMessages, SendToAllReachesEveryPartnerOwnerLastFirst)
{
    GameObject* holder = NewGameObject("Users");
    auto add = [holder](auto* component) {
        AttachComponent(*holder, *component);
        return component;
    };
    TestRecorder* first = add(NewComponent<TestRecorder>());
    first->who = "first";
    TestRecorder* second = add(NewComponent<TestRecorder>());
    second->who = "second";
    TestMismatch* deaf = add(NewComponent<TestMismatch>());  // no handler for the message
    TestHandlerBase* dependent = add(NewComponent<TestHandlerBase>());

    {
        // The lists and nodes live in an inner block, so they unlink before their owners are
        // destroyed.
        MutualLinkList asset;
        MutualLinkNode firstNode(first), secondNode(second), deafNode(deaf);
        MutualLinkList dependentList(dependent);
        asset.LinkNode(firstNode);
        asset.LinkNode(deafNode);
        MutualLinkList::LinkMutual(asset, dependentList);
        asset.LinkNode(secondNode);

        TestEvents().clear();
        asset.SendMessageToAll(kOnLayersChanged);
        // The links were made as first, deaf, dependent, second. Read backwards without deaf,
        // which has no handler, that gives the three lines.
        EXPECT_EQ(TestEvents(), (std::vector<std::string>{"second OnLayersChanged", "handler-base(base) OnLayersChanged",
                                                          "first OnLayersChanged"}));

        // The other direction: the dependent's list tells the asset's owner, which has none here.
        TestEvents().clear();
        dependentList.SendMessageToAll(kOnLayersChanged);
        EXPECT_TRUE(TestEvents().empty());
    }
    DestroyGameObjectTree(holder);
}
