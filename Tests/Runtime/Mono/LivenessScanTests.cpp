/*
 * Runs the liveness scan over managed object graphs built by script helpers and checks which
 * objects it reports. Each scan goes through a state: Begin sets the class filter and the
 * callback, one or more scans follow, and liveness_end closes it. Record is that callback and
 * writes the number of each reported leaf into the fixture's Reports, which the tests compare in
 * sorted form. Results pile up there until a test clears them, even across states. The last two
 * tests check the log writer, the host name and the class predicates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MonoTestSupport.h"
#include "Runtime/ExportGenerated/CoreLibraryBindings.h"
#include "Runtime/Scripting/LivenessScan.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
// Keeps a managed object alive and in place for the test.
class Held
{
public:
    // The second argument asks for a pinned handle: until it is freed, the collector neither
    // reclaims nor moves the object, so a raw pointer from Get stays usable.
    explicit Held(MonoObject* object) : m_Handle(mono_gchandle_new(object, 1)) {}
    ~Held() { mono_gchandle_free(m_Handle); }
    MonoObject* Get() const { return mono_gchandle_get_target(m_Handle); }

private:
    uint32_t m_Handle;
};

// What the scans of one state reported: the leaves' numbers in report order, and the batch sizes.
struct Reports
{
    std::vector<int> numbers;
    std::vector<int> batches;
    // Both fields are looked up in SetUp, before any scan, so that Record only has to read an
    // offset.
    MonoClassField* numberField = nullptr;
    MonoClassField* markedNumberField = nullptr;

    // Tests rely on the set of numbers and not on the order of reports. The sorting works on a
    // copy, so numbers keeps its order.
    std::vector<int> Sorted() const
    {
        std::vector<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
};

// Runs with the scan's snapshot in place: reads the number field straight from memory.
void Record(MonoObject** objects, int count, void* userData)
{
    // This is the pointer to the fixture's reports that Begin hands to liveness_begin.
    Reports& reports = *static_cast<Reports*>(userData);
    reports.batches.push_back(count);
    for (int i = 0; i < count; ++i)
    {
        MonoClass* klass = mono_object_get_class(objects[i]);
        // Leaves match with their subclasses, which inherit the same field at the same offset.
        // LivenessMarked has a number field of its own and is matched exactly.
        MonoClassField* field = mono_class_is_subclass_of(klass, TestClass("LivenessLeaf"), 0) ? reports.numberField
                              : klass == TestClass("LivenessMarked")                          ? reports.markedNumberField
                                                                                               : nullptr;
        int number = -1;
        // Mono counts a field's offset from the start of the object, header included, so it is
        // added to the object pointer directly. Arrays, lists and other objects without a known
        // field are recorded as -1 and still count as reports.
        if (field != nullptr)
            number = *reinterpret_cast<int*>(reinterpret_cast<char*>(objects[i]) + mono_field_get_offset(field));
        reports.numbers.push_back(number);
    }
}

class LivenessScanTest : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no scan runs
        // without its support installed.
        ASSERT_TRUE(IsLivenessScanInstalled());
        reports.numberField = mono_class_get_field_from_name(TestClass("LivenessLeaf"), "number");
        reports.markedNumberField = mono_class_get_field_from_name(TestClass("LivenessMarked"), "number");
        InvokeStatic("VezerTests.LivenessStatics:Clear()", nullptr);
    }
    void TearDown() override
    {
        if (runtime != nullptr && runtime->started)
        {
            // Runs after every test, because one of them changes an object of the core library
            // that all later tests of the process share.
            InvokeStatic("VezerTests.LivenessStatics:RestoreCoreLibrary()", nullptr);
            InvokeStatic("VezerTests.LivenessStatics:Clear()", nullptr);
        }
    }

    static MonoObject* Leaf(int number, bool derived = false)
    {
        // Mono takes a value-type argument as a pointer to the value, hence the address of number.
        // Reference arguments, as in Call, are passed as the object pointer itself.
        void* arguments[] = {&number};
        return InvokeStatic(derived ? "VezerTests.LivenessGraphs:DerivedLeaf(int)" : "VezerTests.LivenessGraphs:Leaf(int)", arguments);
    }
    static MonoObject* Call(const char* description, MonoObject* a, MonoObject* b = nullptr)
    {
        void* arguments[] = {a, b};
        return InvokeStatic(description, arguments);
    }

    // The number expected does not limit the results: one test passes 10 and receives 1000
    // objects.
    LivenessState* Begin(MonoClass* filter, int expected = 0) { return liveness_begin(filter, expected, &Record, &reports); }

    Reports reports;
};

TEST_F(LivenessScanTest, StaticFieldsOfScriptClassesReachTheirObjectsOnceEach)
{
    // Held in a reference static, inside a value-type static, in a generic class's static, twice
    // through a cycle, by the core library's console, and by nothing static at all.
    Held held(Leaf(1)), inValue(Leaf(2)), inGeneric(Leaf(3)), inCycle(Leaf(4)), inCore(Leaf(5)), unheld(Leaf(6));
    Call("VezerTests.LivenessStatics:HoldInField(object)", held.Get());
    Call("VezerTests.LivenessStatics:HoldInValue(object)", inValue.Get());
    Call("VezerTests.LivenessStatics:HoldInGeneric(VezerTests.LivenessLeaf)", inGeneric.Get());
    Call("VezerTests.LivenessStatics:HoldInCycle(object)", inCycle.Get());
    Call("VezerTests.LivenessStatics:HoldInCoreLibrary(object)", inCore.Get());

    LivenessState* state = Begin(TestClass("LivenessLeaf"));
    ASSERT_TRUE(liveness_is_complete(state));
    liveness_from_statics(state);
    liveness_end(state);

    // Leaf 4 appears once although the cycle leads to it twice. Leaf 5 is missing because it hangs
    // on the core library's statics, and leaf 6 because only a handle holds it, which is not a
    // static field.
    EXPECT_EQ(reports.Sorted(), (std::vector<int>{1, 2, 3, 4}));
}

// First holds a and b, second holds a and c. Scanning both with one state shows that the state
// remembers a, and scanning second again with a new state shows that the memory ends with it.
TEST_F(LivenessScanTest, RootScanFollowsFieldsArraysListsAndValuesAndReportsEachObjectOncePerState)
{
    Held a(Leaf(10)), b(Leaf(11, true)), c(Leaf(12));
    Held first(Call("VezerTests.LivenessGraphs:Everywhere(object,object)", a.Get(), b.Get()));
    Held second(Call("VezerTests.LivenessGraphs:Everywhere(object,object)", a.Get(), c.Get()));
    Held pairs(Call("VezerTests.LivenessGraphs:PairsHolding(object)", Leaf(13)));
    Held leafRoot(Leaf(14));

    LivenessState* state = Begin(TestClass("LivenessLeaf"));
    liveness_from_root(first.Get(), state);
    EXPECT_EQ(reports.Sorted(), (std::vector<int>{10, 11})) << "a derived class counts; two paths report once";
    // Clears only the recorded numbers. The state still knows leaf 10, so the next scan yields 12
    // alone.
    reports.numbers.clear();
    liveness_from_root(second.Get(), state);
    EXPECT_EQ(reports.Sorted(), (std::vector<int>{12})) << "a was reported by the first scan of this state";
    reports.numbers.clear();
    liveness_from_root(pairs.Get(), state);
    EXPECT_EQ(reports.Sorted(), (std::vector<int>{13})) << "references inside array elements of a value type";
    reports.numbers.clear();
    liveness_from_root(leafRoot.Get(), state);
    EXPECT_TRUE(reports.numbers.empty()) << "the root itself is not reported";
    liveness_end(state);

    // A new state starts over.
    reports.numbers.clear();
    state = Begin(TestClass("LivenessLeaf"));
    liveness_from_root(second.Get(), state);
    liveness_end(state);
    // Leaf 10 is back, since this state has not reported it before.
    EXPECT_EQ(reports.Sorted(), (std::vector<int>{10, 12}));
}

TEST_F(LivenessScanTest, FilterCountsTheClassChainOnlyAndNoFilterReportsEverythingButStrings)
{
    int number = 20;
    void* arguments[] = {&number};
    Held marked(InvokeStatic("VezerTests.LivenessGraphs:Marked(int)", arguments));
    Held root(Call("VezerTests.LivenessGraphs:Everywhere(object,object)", marked.Get(), Leaf(21)));

    // The marked object in the graph implements this interface, but the filter looks only at the
    // class and its base classes.
    LivenessState* state = Begin(TestClass("ILivenessMarker"));
    liveness_from_root(root.Get(), state);
    liveness_end(state);
    EXPECT_TRUE(reports.numbers.empty()) << "implementing the interface does not match";

    state = Begin(nullptr);
    liveness_from_root(root.Get(), state);
    liveness_end(state);
    // The second node, the item array, the list with its item array, and both leaves; the node's
    // texts are never followed.
    std::vector<int> sorted = reports.Sorted();
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), 20), 1);
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), 21), 1);
    // Objects without a number are recorded as -1, so the size covers them along with the two
    // leaves.
    EXPECT_EQ(sorted.size(), 7u);
}

// The leaves are numbered from 100 to 1099. In batches of 64 this gives 15 full ones with 960
// objects and a last one with 40, 16 in all.
TEST_F(LivenessScanTest, ThousandElementArrayIsReportedWholeInBatchesOf64)
{
    int count = 1000, first = 100;
    void* arguments[] = {&count, &first};
    Held leaves(InvokeStatic("VezerTests.LivenessGraphs:ManyLeaves(int,int)", arguments));

    LivenessState* state = Begin(TestClass("LivenessLeaf"), 10);
    liveness_from_root(leaves.Get(), state);
    liveness_end(state);

    std::vector<int> expected(1000);
    for (int i = 0; i < 1000; ++i)
        expected[size_t(i)] = 100 + i;
    EXPECT_EQ(reports.Sorted(), expected);
    // Checked first with a fatal assertion, since the lines below need a last batch to exist.
    ASSERT_EQ(reports.batches.size(), 16u);
    EXPECT_TRUE(std::all_of(reports.batches.begin(), reports.batches.end() - 1, [](int n) { return n == 64; }));
    EXPECT_EQ(reports.batches.back(), 1000 - 15 * 64);
}

// The state is begun before the heap changes. Leaf 31 and its holder are made afterwards, and that
// leaf is not pinned, so the scan finds it only if it works from the heap as it is after the
// collection.
TEST_F(LivenessScanTest, CollectionBetweenScansTakesANewSnapshot)
{
    Held a(Leaf(30));
    Held root(Call("VezerTests.LivenessGraphs:Holding(object)", a.Get()));
    LivenessState* state = Begin(TestClass("LivenessLeaf"));

    // Another collection moves what the first one left in the nursery of new objects.
    Held late(Call("VezerTests.LivenessGraphs:Holding(object)", Leaf(31)));
    int churn = 20000;
    void* arguments[] = {&churn};
    InvokeStatic("VezerTests.LivenessGraphs:Churn(int)", arguments);
    // Generation 0 asks for a collection of the young objects only.
    mono_gc_collect(0);

    liveness_from_root(root.Get(), state);
    liveness_from_root(late.Get(), state);
    EXPECT_TRUE(liveness_is_complete(state));
    liveness_end(state);
    EXPECT_EQ(reports.Sorted(), (std::vector<int>{30, 31}));
}

TEST_F(LivenessScanTest, LogWriterPrintsTextVerbatimAndHostNameIsOneString)
{
    // The percent signs would be changed or would read missing arguments if the writer treated the
    // text as a format string.
    MonoString* text = mono_string_new(mono_domain_get(), "100% of %s and %d\n");
    void* arguments[] = {text};
    {
        ConsoleOutput console;
        MonoMethod* method = mono_class_get_method_from_name(mono_class_from_name(runtime->engineImage, "System.IO", "VezerLogWriter"), "WriteStringToVezerLog", 1);
        ASSERT_NE(method, nullptr);
        MonoObject* exception = nullptr;
        // The method is static, so no target object is passed. An exception thrown by the script
        // comes back through the last argument.
        mono_runtime_invoke(method, nullptr, arguments, &exception);
        ASSERT_EQ(exception, nullptr);
        EXPECT_EQ(console.Text(), "100% of %s and %d\n");
    }
    MonoString* name = Environment_get_EmbeddingHostName();
    EXPECT_EQ(RuntimeUtf8(name), "mono");
    // Compares pointers: both calls must return the same managed string, not just equal text.
    EXPECT_EQ(Environment_get_EmbeddingHostName(), name);
}

TEST_F(LivenessScanTest, ClassPredicatesOfFieldSerialization)
{
    // The field has the class's type parameter as its type, which is how the test gets hold of a
    // class that stands for a generic parameter.
    MonoClassField* held = mono_class_get_field_from_name(TestClass("LivenessGeneric`1"), "held");
    ASSERT_NE(held, nullptr);
    MonoClass* genericParameter = mono_class_from_mono_type(mono_field_get_type(held));
    MonoClass* textWriter = mono_class_from_name(mono_get_corlib(), "System.IO", "TextWriter");

    struct Case
    {
        MonoClass* klass;
        bool isInterface;
        bool isAbstract;
    } cases[] = {
        {TestClass("ILivenessMarker"), true, true},
        {TestClass("LivenessLeaf"), false, false},
        {genericParameter, true, false},
        {textWriter, false, true},
        {nullptr, false, false},
    };
    // The generic parameter is the odd case: it counts as an interface but not as abstract, while
    // a real interface counts as both. A null class must answer false twice.
    for (const Case& c : cases)
    {
        EXPECT_EQ(class_is_interface(c.klass), c.isInterface) << (c.klass != nullptr ? mono_class_get_name(c.klass) : "null");
        EXPECT_EQ(class_is_abstract(c.klass), c.isAbstract) << (c.klass != nullptr ? mono_class_get_name(c.klass) : "null");
    }
}
}
