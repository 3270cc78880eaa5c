// The plug-ins' message queue delivering to the scripts of a loaded level: posting order, the
// printed misses, posts from other threads and from deliveries, and the managed values of the
// arguments. Deliveries run in a fresh copy of the test binary whose shell started a level with two
// game objects ("GameCenterManager" and "Store") that carry the demo scripts' message receiver; the
// receivers' log messages are the calls observed.
#include "AppTestSupport.h"
#include "ShellScenario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Classes/SendMessageQueue.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Utilities/ConsoleCapture.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
const char* const kReceivers = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["receiver"] } },
  "levels": [
    {
      "name": "Scenes/Messages.scene",
      "gameObjects": [
        { "name": "GameCenterManager", "components": [
            { "class": "Transform" },
            { "class": "MonoBehaviour", "fields": { "m_Script": "receiver", "label": "GameCenterManager" } } ] },
        { "name": "Store", "components": [
            { "class": "Transform" },
            { "class": "MonoBehaviour", "fields": { "m_Script": "receiver", "label": "Store" } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "receiver", "name": "MessageReceiver",
          "fields": { "m_ClassName": "MessageReceiver", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";

// The receivers' calls, in delivery order; the callback runs in the next call, once.
std::vector<std::string> gCalls;
void (*gOnCall)() = nullptr;

void RecordCall(const char* message, const char*, int)
{
    const std::string text = message != nullptr ? message : "";
    if (text.rfind("Store.", 0) != 0 && text.rfind("GameCenterManager.", 0) != 0)
        return;
    gCalls.push_back(text);
    if (auto callback = gOnCall)
    {
        gOnCall = nullptr;
        callback();
    }
}

// Starts the shell on the receivers' level and records the calls.
class ReceiverShell
{
public:
    ReceiverShell() : m_Shell(ShellRun::kPreparedData)
    {
        m_Shell.Launch();
        m_Shell.RunStart();
        SetLogHandler(&RecordCall, false);
    }

private:
    ShellRun m_Shell;
};

void NoteCalls()
{
    for (const std::string& call : gCalls)
        Note("%s", call.c_str());
    gCalls.clear();
}

// A managed value as text: "int 7", "float 0.500000", the string (a NUL as "\0"), "[n] 0:(item) 1:null".
std::string Describe(MonoObject* value)
{
    if (value == nullptr)
        return "null";
    MonoClass* klass = mono_object_get_class(value);
    const std::string name = mono_class_get_name(klass);
    if (name == "Int32")
        return "int " + std::to_string(*static_cast<int32_t*>(mono_object_unbox(value)));
    if (name == "Single")
        return "float " + std::to_string(*static_cast<float*>(mono_object_unbox(value)));
    if (name == "String")
    {
        std::string text;
        for (char c : ManagedStringToStdString(reinterpret_cast<MonoString*>(value)))
            text += c == '\0' ? std::string("\\0") : std::string(1, c);
        return text;
    }
    MonoArray* array = reinterpret_cast<MonoArray*>(value);
    std::string text = name + " [" + std::to_string(mono_array_length(array)) + "]";
    for (uintptr_t i = 0; i < mono_array_length(array); ++i)
    {
        MonoObject* item = mono_array_get(array, MonoObject*, i);
        text += " " + std::to_string(i) + ":" + (item != nullptr ? "(" + Describe(item) + ")" : "null");
    }
    return text;
}

class SendMessageQueueTest : public ShellScenarioTest
{
protected:
    void SetUp() override
    {
        ShellScenarioTest::SetUp();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        // The fresh copy runs on the data its test built.
        if (m_MadeFolder)
        {
            ASSERT_TRUE(BuildDataFolderWithScripts(kReceivers, JoinPath(ScenarioFolder(), "bundle/Data")));
        }
    }

    std::vector<std::string> Notes() const { return SplitLines(Observations()); }
};

void DeliverInPostingOrder()
{
    ReceiverShell shell;
    QueueSendMessage("GameCenterManager", "OnAuthenticated", "A");
    QueueSendMessage("Store", "OnPurchase", "B");
    QueueSendMessage("GameCenterManager", "OnScore", "C");
    SendMessage(QueuedSendMessages());
    NoteCalls();
    Note("left %zu", QueuedSendMessages().Count());

    // Posted between two frames: delivered by the next pass only.
    QueueSendMessage("Store", "OnPurchase", "D");
    SendMessage(QueuedSendMessages());
    SendMessage(QueuedSendMessages());
    NoteCalls();
    EndScenario();
}

TEST_F(SendMessageQueueTest, MessagesOfAFrameAreDeliveredInPostingOrderOnce)
{
    EXPECT_EXIT(DeliverInPostingOrder(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Notes(), (std::vector<std::string>{"GameCenterManager.OnAuthenticated(A)", "Store.OnPurchase(B)",
                                                 "GameCenterManager.OnScore(C)", "left 0", "Store.OnPurchase(D)"}))
        << Console();
}

void DropUndeliverable()
{
    ReceiverShell shell;
    QueueSendMessage("Missing", "OnAuthenticated", "1");
    QueueSendMessage("Store", "OnRefund", "2");
    QueueSendMessage(nullptr, nullptr, nullptr);
    QueueSendMessage("Store", "OnPurchase", nullptr);
    std::fflush(stdout);
    Note("-- deliveries");
    SendMessage(QueuedSendMessages());
    NoteCalls();
    Note("left %zu", QueuedSendMessages().Count());
    EndScenario();
}

TEST_F(SendMessageQueueTest, UndeliverableMessagesArePrintedAndDropped)
{
    EXPECT_EXIT(DropUndeliverable(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Notes(), (std::vector<std::string>{"-- deliveries", "Store.OnPurchase()", "left 0"})) << Console();
    EXPECT_TRUE(HasLinesInOrder(Console(), {"SendMessage: object Missing not found!",
                                            "SendMessage: object Store does not have receiver for function OnRefund!",
                                            "SendMessage: object  not found!"}))
        << Console();
}

void PostFromThreads()
{
    ReceiverShell shell;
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
    int next[kThreads] = {};
    int outOfOrder = 0;
    for (const std::string& call : gCalls)
    {
        const size_t open = call.find('(');
        const int thread = std::stoi(call.substr(open + 1));
        const int index = std::stoi(call.substr(call.find(':') + 1));
        if (index != next[thread]++)
            ++outOfOrder;
    }
    Note("calls %zu, out of order %d", gCalls.size(), outOfOrder);
    EndScenario();
}

TEST_F(SendMessageQueueTest, PostsFromSeveralThreadsKeepEachThreadsOrder)
{
    EXPECT_EXIT(PostFromThreads(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Notes(), std::vector<std::string>{"calls 800, out of order 0"}) << Console();
}

void PostFromAnotherThreadDuringDelivery()
{
    ReceiverShell shell;
    static std::thread* poster = nullptr;
    static std::atomic<bool> posted{false};
    gOnCall = [] {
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
    Note("posted %d", posted.load());
    NoteCalls();
    Note("-- next pass");
    SendMessage(QueuedSendMessages());
    NoteCalls();
    EndScenario();
}

TEST_F(SendMessageQueueTest, PostFromAnotherThreadDuringDeliveryWaitsForTheNextPass)
{
    EXPECT_EXIT(PostFromAnotherThreadDuringDelivery(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Notes(), (std::vector<std::string>{"posted 1", "Store.OnPurchase(first)", "Store.OnPurchase(second)", "-- next pass",
                                                 "Store.OnPurchase(late)"}))
        << Console();
}

void PostDuringDelivery()
{
    ReceiverShell shell;
    // Enough posts to move the queue's storage while the first message is being delivered.
    gOnCall = [] {
        for (int i = 0; i < 100; ++i)
            QueueSendMessage("GameCenterManager", "OnScore", std::to_string(i).c_str());
    };
    QueueSendMessage("Store", "OnPurchase", "first");
    QueueSendMessage("Store", "OnPurchase", "second");
    SendMessage(QueuedSendMessages());
    Note("calls %zu, left %zu", gCalls.size(), QueuedSendMessages().Count());
    Note("%s | %s | %s", gCalls.at(1).c_str(), gCalls.at(2).c_str(), gCalls.back().c_str());
    EndScenario();
}

TEST_F(SendMessageQueueTest, PostsMadeByADeliveryJoinTheSamePass)
{
    EXPECT_EXIT(PostDuringDelivery(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Notes(), (std::vector<std::string>{"calls 102, left 0",
                                                 "Store.OnPurchase(second) | GameCenterManager.OnScore(0) | GameCenterManager.OnScore(99)"}))
        << Console();
}

void ConvertArguments()
{
    ReceiverShell shell;
    const MessageArgument items[] = {MessageArgument::Int(7), MessageArgument::Float(0.5f), MessageArgument::Text("ab\0c", 4),
                                     MessageArgument()};
    const MessageArgument array = MessageArgument::Array(items, 4);
    const MessageArgument copy = array;  // deep: converts the same after the original goes
    {
        MessageArgument moved = MessageArgument::Array(items, 1);
        MessageArgument target = std::move(moved);
        Note("moved-from items %s", moved.items == nullptr ? "none" : "kept");
        Note("%s", Describe(ConvertMessageArgument(target)).c_str());
    }
    Note("%s", Describe(ConvertMessageArgument(copy)).c_str());
    Note("none: %s", Describe(ConvertMessageArgument(MessageArgument())).c_str());
    Note("no text: \"%s\"", Describe(ConvertMessageArgument(MessageArgument::Text(nullptr, 0))).c_str());

    // Level 1 is the outer array; the innermost holds an int.
    auto nested = [](int levels) {
        MessageArgument value = MessageArgument::Int(1);
        for (int i = 0; i < levels; ++i)
            value = MessageArgument::Array(&value, 1);
        return value;
    };
    Note("nine arrays: %s", Describe(ConvertMessageArgument(nested(9))).find("(int 1)") != std::string::npos ? "int" : "no int");
    const std::string ten = Describe(ConvertMessageArgument(nested(10)));
    Note("ten arrays: %s, innermost %s", ten.find("int") != std::string::npos ? "int" : "no int",
         ten.find("0:null") != std::string::npos ? "null" : "not null");
    // The depth count is back at rest afterwards.
    Note("nine again: %s", Describe(ConvertMessageArgument(nested(9))).find("(int 1)") != std::string::npos ? "int" : "no int");
    EndScenario();
}

// Numbers are boxed, texts become strings (with their NUL bytes), arrays object arrays; nothing
// nested deeper than ten levels is converted.
TEST_F(SendMessageQueueTest, ArgumentsConvertToManagedValues)
{
    EXPECT_EXIT(ConvertArguments(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Notes(), (std::vector<std::string>{
                           "moved-from items none",
                           "Object[] [1] 0:(int 7)",
                           "Object[] [4] 0:(int 7) 1:(float 0.500000) 2:(ab\\0c) 3:null",
                           "none: null",
                           "no text: \"\"",
                           "nine arrays: int",
                           "ten arrays: no int, innermost null",
                           "nine again: int",
                       }))
        << Console();
}
} // namespace

// Without a loaded level there is no game object to deliver to.
TEST(SendMessageQueue, WithoutSceneEveryMessageIsNotFound)
{
    QueueSendMessage("GameCenterManager", "OnAuthenticated", "x");
    ConsoleCapture console;
    SendMessage(QueuedSendMessages());
    EXPECT_EQ(console.Text(), "SendMessage: object GameCenterManager not found!\n");
    EXPECT_EQ(QueuedSendMessages().Count(), 0u);
}
