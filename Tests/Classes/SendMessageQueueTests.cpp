#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/SendMessageQueue.h"
#include "Runtime/Utilities/ConsoleCapture.h"

namespace
{
// Stand-ins for the scene and the scripts: named targets (their addresses only are handed around)
// whose scripts answer the methods listed for them, recording "<object>.<method>(<argument>)".
struct FakeTarget
{
    std::string name;
    std::vector<std::string> methods;
};

struct FakeScene
{
    std::vector<FakeTarget> targets;
    std::vector<std::string> calls;
    // Run by the next delivered call, once.
    void (*onCall)() = nullptr;
};
FakeScene* gScene = nullptr;

FakeTarget* TargetOf(GameObject& gameObject) { return reinterpret_cast<FakeTarget*>(&gameObject); }

GameObject* FakeFind(const char* path)
{
    for (FakeTarget& target : gScene->targets)
        if (target.name == path)
            return reinterpret_cast<GameObject*>(&target);
    return nullptr;
}

bool FakeSendScriptMessage(GameObject& gameObject, const char* method, ScriptingObjectPtr argument)
{
    FakeTarget& target = *TargetOf(gameObject);
    for (const std::string& known : target.methods)
    {
        if (known != method)
            continue;
        const std::string* text = reinterpret_cast<const std::string*>(argument);
        gScene->calls.push_back(target.name + "." + method + "(" + (text != nullptr ? *text : "null") + ")");
        if (auto callback = gScene->onCall)
        {
            gScene->onCall = nullptr;
            callback();
        }
        return true;
    }
    return false;
}

// The fake host's managed values: strings, boxed numbers and arrays, all kept as texts.
std::vector<std::string*> gValues;
ScriptingObjectPtr Keep(const std::string& text)
{
    gValues.push_back(new std::string(text));
    return reinterpret_cast<ScriptingObjectPtr>(gValues.back());
}
ScriptingObjectPtr FakeBoxInt(int32_t value) { return Keep("int " + std::to_string(value)); }
ScriptingObjectPtr FakeBoxFloat(float value) { return Keep("float " + std::to_string(value)); }
ScriptingObjectPtr FakeNewString(const char* text, int32_t length) { return Keep(std::string(text, size_t(length))); }
ScriptingObjectPtr FakeNewObjectArray(int32_t count) { return Keep("[" + std::to_string(count) + "]"); }
void FakeSetArrayElement(ScriptingObjectPtr array, int32_t index, ScriptingObjectPtr element)
{
    *reinterpret_cast<std::string*>(array) += " " + std::to_string(index) + ":" +
                                         (element != nullptr ? "(" + *reinterpret_cast<std::string*>(element) + ")" : "null");
}

class SendMessageQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gScene = &m_Scene;
        m_Scene.targets = {{"GameCenterManager", {"OnAuthenticated", "OnScore"}}, {"Store", {"OnPurchase"}}};
        SendMessageHooks hooks = {FakeFind, FakeSendScriptMessage, FakeBoxInt, FakeBoxFloat,
                                  FakeNewString, FakeNewObjectArray, FakeSetArrayElement};
        SetSendMessageHooks(&hooks);
    }
    void TearDown() override
    {
        SendMessage(QueuedSendMessages());  // nothing carries over to the next test
        SetSendMessageHooks(nullptr);
        for (std::string* value : gValues)
            delete value;
        gValues.clear();
        gScene = nullptr;
    }

    FakeScene m_Scene;
};

TEST_F(SendMessageQueueTest, MessagesOfAFrameAreDeliveredInPostingOrderOnce)
{
    QueueSendMessage("GameCenterManager", "OnAuthenticated", "A");
    QueueSendMessage("Store", "OnPurchase", "B");
    QueueSendMessage("GameCenterManager", "OnScore", "C");
    SendMessage(QueuedSendMessages());
    EXPECT_EQ(m_Scene.calls, (std::vector<std::string>{"GameCenterManager.OnAuthenticated(A)", "Store.OnPurchase(B)",
                                                       "GameCenterManager.OnScore(C)"}));
    EXPECT_EQ(QueuedSendMessages().Count(), 0u);

    // Posted between two frames: delivered by the next pass only.
    QueueSendMessage("Store", "OnPurchase", "D");
    SendMessage(QueuedSendMessages());
    SendMessage(QueuedSendMessages());
    EXPECT_EQ(m_Scene.calls.size(), 4u);
    EXPECT_EQ(m_Scene.calls.back(), "Store.OnPurchase(D)");
}

TEST_F(SendMessageQueueTest, UndeliverableMessagesArePrintedAndDropped)
{
    QueueSendMessage("Missing", "OnAuthenticated", "1");
    QueueSendMessage("Store", "OnRefund", "2");
    QueueSendMessage(nullptr, nullptr, nullptr);
    QueueSendMessage("Store", "OnPurchase", nullptr);
    ConsoleCapture console;
    SendMessage(QueuedSendMessages());
    EXPECT_EQ(console.Text(), "SendMessage: object Missing not found!\n"
                              "SendMessage: object Store does not have receiver for function OnRefund!\n"
                              "SendMessage: object  not found!\n");
    EXPECT_EQ(m_Scene.calls, std::vector<std::string>{"Store.OnPurchase()"});
    EXPECT_EQ(QueuedSendMessages().Count(), 0u);
}

TEST_F(SendMessageQueueTest, PostsFromSeveralThreadsKeepEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i)
                QueueSendMessage("Store", "OnPurchase", (std::to_string(t) + ":" + std::to_string(i)).c_str());
        });
    for (std::thread& thread : threads)
        thread.join();

    SendMessage(QueuedSendMessages());
    ASSERT_EQ(m_Scene.calls.size(), size_t(kThreads * kPerThread));
    int next[kThreads] = {};
    for (const std::string& call : m_Scene.calls)
    {
        const size_t open = call.find('(');
        const int thread = std::stoi(call.substr(open + 1));
        const int index = std::stoi(call.substr(call.find(':') + 1));
        EXPECT_EQ(index, next[thread]++) << call;
    }
}

TEST_F(SendMessageQueueTest, PostFromAnotherThreadDuringDeliveryWaitsForTheNextPass)
{
    static std::thread* poster = nullptr;
    static std::atomic<bool> posted{false};
    posted = false;
    m_Scene.onCall = [] {
        poster = new std::thread([] {
            QueueSendMessage("Store", "OnPurchase", "late");
            posted = true;
        });
    };
    QueueSendMessage("Store", "OnPurchase", "first");
    QueueSendMessage("Store", "OnPurchase", "second");
    SendMessage(QueuedSendMessages());
    poster->join();
    delete poster;
    poster = nullptr;
    EXPECT_TRUE(posted);
    EXPECT_EQ(m_Scene.calls, (std::vector<std::string>{"Store.OnPurchase(first)", "Store.OnPurchase(second)"}));

    SendMessage(QueuedSendMessages());
    EXPECT_EQ(m_Scene.calls.back(), "Store.OnPurchase(late)");
}

TEST_F(SendMessageQueueTest, PostsMadeByADeliveryJoinTheSamePass)
{
    // Enough posts to move the queue's storage while the first message is being delivered.
    m_Scene.onCall = [] {
        for (int i = 0; i < 100; ++i)
            QueueSendMessage("GameCenterManager", "OnScore", std::to_string(i).c_str());
    };
    QueueSendMessage("Store", "OnPurchase", "first");
    QueueSendMessage("Store", "OnPurchase", "second");
    SendMessage(QueuedSendMessages());
    ASSERT_EQ(m_Scene.calls.size(), 102u);
    EXPECT_EQ(m_Scene.calls[1], "Store.OnPurchase(second)");
    EXPECT_EQ(m_Scene.calls[2], "GameCenterManager.OnScore(0)");
    EXPECT_EQ(m_Scene.calls[101], "GameCenterManager.OnScore(99)");
    EXPECT_EQ(QueuedSendMessages().Count(), 0u);
}

TEST_F(SendMessageQueueTest, WithoutSceneOrScriptsEveryMessageIsNotFound)
{
    SetSendMessageHooks(nullptr);
    QueueSendMessage("GameCenterManager", "OnAuthenticated", "x");
    ConsoleCapture console;
    SendMessage(QueuedSendMessages());
    EXPECT_EQ(console.Text(), "SendMessage: object GameCenterManager not found!\n");
}

TEST_F(SendMessageQueueTest, ArgumentsConvertToManagedValues)
{
    const MessageArgument items[] = {MessageArgument::Int(7), MessageArgument::Float(0.5f), MessageArgument::Text("ab\0c", 4),
                                     MessageArgument()};
    const MessageArgument array = MessageArgument::Array(items, 4);
    const MessageArgument copy = array;  // deep: converts the same after the original goes
    {
        MessageArgument moved = MessageArgument::Array(items, 1);
        MessageArgument target = std::move(moved);
        EXPECT_EQ(moved.items, nullptr);
        EXPECT_EQ(*reinterpret_cast<std::string*>(ConvertMessageArgument(target)), "[1] 0:(int 7)");
    }
    ScriptingObjectPtr converted = ConvertMessageArgument(copy);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(*reinterpret_cast<std::string*>(converted), std::string("[4] 0:(int 7) 1:(float 0.500000) 2:(ab") + '\0' + "c) 3:null");
    EXPECT_EQ(ConvertMessageArgument(MessageArgument()), nullptr);
    EXPECT_EQ(*reinterpret_cast<std::string*>(ConvertMessageArgument(MessageArgument::Text(nullptr, 0))), "");
}

TEST_F(SendMessageQueueTest, ArraysNestedDeeperThanTenLevelsConvertToNull)
{
    // level 1 is the outer array; the innermost holds an int.
    auto nested = [](int levels) {
        MessageArgument value = MessageArgument::Int(1);
        for (int i = 0; i < levels; ++i)
            value = MessageArgument::Array(&value, 1);
        return value;
    };
    const std::string nine = *reinterpret_cast<std::string*>(ConvertMessageArgument(nested(9)));
    EXPECT_NE(nine.find("(int 1)"), std::string::npos);  // 9 arrays + the int: 10 levels
    const std::string ten = *reinterpret_cast<std::string*>(ConvertMessageArgument(nested(10)));
    EXPECT_EQ(ten.find("int"), std::string::npos);
    EXPECT_NE(ten.find("0:null"), std::string::npos);
    // The depth count is back at rest afterwards.
    EXPECT_NE(reinterpret_cast<std::string*>(ConvertMessageArgument(nested(9)))->find("(int 1)"), std::string::npos);
}
}
