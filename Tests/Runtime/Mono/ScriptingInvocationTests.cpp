/*
 * Tests how managed methods are found, cached and called from native code on a live Mono runtime.
 * The registry tests place counting layers between the registries and the runtime, so a cached
 * answer shows as a counter that stays put. The invocation tests call small managed classes and
 * read back results, fields, exceptions and console text. The thunk tests repeat calls on one
 * method record, since a first call that succeeds goes through the invoke and may leave a thunk in
 * the record for later ones. Those records come from the manager's registry and are shared, so
 * thunk state outlives a single call.
 */
#include "MonoTestSupport.h"

#include <map>

#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"

namespace
{
// Counts what the registries ask of the runtime.
class CountingFactory : public ScriptingMethodFactory_Mono
{
public:
    // The registry asks once per class it visits, so a method found on the direct base costs two
    // finds: one miss on the derived class and one hit.
    ScriptingMethod* FindMethod(MonoClass* klass, const char* name, uint32_t flags) override
    {
        // Counted before the call is passed on, so a search that finds nothing counts as well.
        ++finds;
        return ScriptingMethodFactory_Mono::FindMethod(klass, name, flags);
    }
    // One count per record made, which the Clear test sets against the number of releases.
    ScriptingMethod* WrapMethod(MonoMethod* method) override
    {
        ++wraps;
        return ScriptingMethodFactory_Mono::WrapMethod(method);
    }
    // Counts calls, not distinct records, so a record released twice would push this above the
    // number of wraps.
    void ReleaseMethod(ScriptingMethod* method) override
    {
        ++releases;
        ScriptingMethodFactory_Mono::ReleaseMethod(method);
    }
    // gtest builds a new fixture for each test, so these start at zero and can be compared with
    // absolute numbers.
    int finds = 0, wraps = 0, releases = 0;
};

// Answers class look-ups from the test manager and counts them, hits and misses alike, so a test
// can tell an answer remembered by the type registry from a new request.
class CountingProvider : public IScriptingTypeProvider
{
public:
    // Only a reference is kept, so the manager has to outlive the provider.
    explicit CountingProvider(TestScriptingManager& manager) : m_Manager(manager) {}
    MonoClass* FindClass(const char* nameSpace, const char* name) override
    {
        ++finds;
        return m_Manager.FindClass(nameSpace, name);
    }
    // The provider's type handle is the class itself, so the conversion is the identity and there
    // is nothing to release.
    MonoClass* TypeOfClass(MonoClass* klass) override { return klass; }
    void ReleaseType(MonoClass*) override {}
    int finds = 0;

private:
    TestScriptingManager& m_Manager;
};

// Builds its own pair of registries instead of using the manager's, so the counters see just the
// requests the test makes.
class ScriptingRegistries : public ScriptingTest
{
protected:
    void SetUp() override
    {
        // Has to come first: the next line already dereferences the runtime's manager.
        ScriptingTest::SetUp();
        provider = std::make_unique<CountingProvider>(*runtime->manager);
        types = std::make_unique<ScriptingTypeRegistry>(provider.get());
        // Built last, because it takes pointers to both the factory and the type registry.
        methods = std::make_unique<ScriptingMethodRegistry>(&factory, types.get());
        // The three classes form a chain: RegistryDerived extends RegistryBase, and RegistryEmpty
        // sits below RegistryDerived without a Describe of its own.
        base = TestClass("RegistryBase");
        derived = TestClass("RegistryDerived");
        empty = TestClass("RegistryEmpty");
    }
    // Destroys the method registry before any destructor of the fixture runs, while the factory
    // and the type registry it points to are still whole.
    void TearDown() override { methods.reset(); }

    // Members are destroyed in reverse order, so declaring the factory and provider ahead of the
    // registries keeps them alive longer than the objects that point to them.
    CountingFactory factory;
    std::unique_ptr<CountingProvider> provider;
    std::unique_ptr<ScriptingTypeRegistry> types;
    std::unique_ptr<ScriptingMethodRegistry> methods;
    MonoClass* base = nullptr;
    MonoClass* derived = nullptr;
    MonoClass* empty = nullptr;
};
}

TEST_F(ScriptingRegistries, BaseClassMethodIsFoundAndCachedUnderEveryClassAsked)
{
    // Update is declared on the base only, so the search has to climb one class.
    ScriptingMethod* update = methods->FindScriptMethodInClass(derived, "Update", kScriptingMethodInstanceOnly);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(mono_method_get_class(update->monoMethod), base);
    EXPECT_EQ(factory.finds, 2);  // the derived class, then its base

    EXPECT_EQ(methods->FindScriptMethodInClass(derived, "Update", kScriptingMethodInstanceOnly), update);
    // The base was never asked for directly, yet no find is added: the first search stored its hit
    // under the base as well as under the derived class.
    EXPECT_EQ(methods->FindScriptMethodInClass(base, "Update", kScriptingMethodInstanceOnly), update);
    EXPECT_EQ(factory.finds, 2);
}

TEST_F(ScriptingRegistries, FailedLookUpIsRememberedAheadOfLaterFilters)
{
    // The derived class has no Update of its own and the flag forbids climbing, so this is a miss,
    // and the miss is stored.
    EXPECT_EQ(methods->FindScriptMethodInClass(derived, "Update", kScriptingMethodNoBaseClasses | kScriptingMethodInstanceOnly), nullptr);
    const int finds = factory.finds;
    // Without the flag the base's Update would qualify, as the test above shows, but the stored
    // miss answers first. The order in which flags are first used for a class and name therefore
    // decides the result.
    EXPECT_EQ(methods->FindScriptMethodInClass(derived, "Update", kScriptingMethodInstanceOnly), nullptr);
    // Compared with the count after the first miss, which proves that the second null came from
    // the cache and not from another search.
    EXPECT_EQ(factory.finds, finds);
}

TEST_F(ScriptingRegistries, InstanceAndStaticOverloadsAreTold)
{
    // One name, two records: the flag alone chooses between the instance overload and the static
    // one.
    ScriptingMethod* instance = methods->FindScriptMethodInClass(base, "Overloaded", kScriptingMethodInstanceOnly);
    ScriptingMethod* statik = methods->FindScriptMethodInClass(base, "Overloaded", kScriptingMethodStaticOnly);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(statik, nullptr);
    EXPECT_NE(instance, statik);
    EXPECT_TRUE(ScriptingMethodIsInstance(instance));
    EXPECT_FALSE(ScriptingMethodIsInstance(statik));
    EXPECT_EQ(ScriptingMethodParameterCount(statik), 1);
    // The static overload takes one parameter and the other is an instance method, so neither
    // passes both filters.
    EXPECT_EQ(methods->FindScriptMethodInClass(base, "Overloaded", kScriptingMethodStaticOnly | kScriptingMethodNoParameters), nullptr);
}

TEST_F(ScriptingRegistries, FailedClassLookUpIsNotRetriedUntilCleared)
{
    // The first miss raises the count to 1 and the second is answered from memory. RegistryBase
    // then brings it to 2, and its repeat adds nothing.
    EXPECT_EQ(types->FindScriptClassByNames("VezerTests", "NoSuchClass"), nullptr);
    EXPECT_EQ(types->FindScriptClassByNames("VezerTests", "NoSuchClass"), nullptr);
    EXPECT_EQ(provider->finds, 1);
    EXPECT_EQ(types->FindScriptClassByNames("VezerTests", "RegistryBase"), base);
    EXPECT_EQ(types->FindScriptClassByNames("VezerTests", "RegistryBase"), base);
    EXPECT_EQ(provider->finds, 2);
    // Clear also forgets misses, so the next request for the same absent class reaches the
    // provider again and makes the count 3.
    types->Clear();
    EXPECT_EQ(types->FindScriptClassByNames("VezerTests", "NoSuchClass"), nullptr);
    EXPECT_EQ(provider->finds, 3);
}

TEST_F(ScriptingRegistries, SystemTypeGivesItsClass)
{
    // Starts from a System.Type object, the form in which managed code hands over a class.
    MonoReflectionType* type = mono_type_get_object(runtime->domain, mono_class_get_type(derived));
    EXPECT_EQ(types->SystemTypeToScriptClass(type), derived);
    EXPECT_EQ(types->SystemTypeToScriptClass(nullptr), nullptr);
}

TEST_F(ScriptingRegistries, AllMethodsListsTheMostDerivedClassFirst)
{
    std::vector<ScriptingMethod*> list;
    // Unlike the look-ups, this appends to a list of the caller's and does not stop at the first
    // match.
    methods->AllMethods(derived, list, kScriptingMethodInstanceOnly);
    ASSERT_FALSE(list.empty());
    // The derived class's own methods, then the base classes'.
    std::vector<MonoClass*> order;
    bool sawBaseUpdate = false, sawDescribe = false;
    for (ScriptingMethod* method : list)
    {
        EXPECT_TRUE(ScriptingMethodIsInstance(method));
        MonoClass* owner = mono_method_get_class(method->monoMethod);
        // Neighbouring methods with the same owner collapse into one entry. If the classes were
        // interleaved, an owner would appear twice and the comparison below would fail.
        if (order.empty() || order.back() != owner)
            order.push_back(owner);
        // The owner is compared too, because the base has a Describe of its own and the name alone
        // would not tell which one was listed.
        sawBaseUpdate |= owner == base && std::string(ScriptMethodName(method)) == "Update";
        sawDescribe |= owner == derived && std::string(ScriptMethodName(method)) == "Describe";
    }
    // The walk goes all the way up to System.Object, whose instance methods are listed last.
    EXPECT_EQ(order, (std::vector<MonoClass*>{derived, base, mono_get_object_class()}));
    EXPECT_TRUE(sawBaseUpdate);
    EXPECT_TRUE(sawDescribe);

    std::vector<ScriptingMethod*> own;
    methods->AllMethods(derived, own, kScriptingMethodNoBaseClasses);
    for (ScriptingMethod* method : own)
        EXPECT_EQ(mono_method_get_class(method->monoMethod), derived);
    // One record per runtime method.
    EXPECT_EQ(methods->MethodOf(list.front()->monoMethod), list.front());
}

TEST_F(ScriptingRegistries, ClearReleasesEveryRecordOnce)
{
    // Fills the registry in three ways: a look-up that may climb, a filtered one, and a listing.
    // The static Overloaded is reached by the second and the third, so a record kept in two places
    // still has to be released once.
    methods->FindScriptMethodInClass(empty, "Update", 0);
    methods->FindScriptMethodInClass(base, "Overloaded", kScriptingMethodStaticOnly);
    std::vector<ScriptingMethod*> list;
    methods->AllMethods(base, list, 0);
    // Read before the Clear, when every record the registry needs has been made.
    const int made = factory.wraps;
    methods->Clear();
    EXPECT_EQ(factory.releases, made);
    // The second Clear finds nothing to release, so the count must not move.
    methods->Clear();
    EXPECT_EQ(factory.releases, made);
}

// The override an object runs is kept per class: objects of classes taken in turn each get their
// own class's method, the same record every time, and a Clear forgets what was kept.
TEST_F(ScriptingRegistries, OverrideIsKeptPerClassOfTheObject)
{
    // The base's record is the starting point for each query below; only the object's class
    // varies.
    ScriptingMethod* describe = methods->FindScriptMethodInClass(base, "Describe", kScriptingMethodInstanceOnly);
    ASSERT_NE(describe, nullptr);
    struct Case
    {
        // The class of the object, and the class whose Describe that object is expected to run.
        MonoClass* klass;
        MonoClass* runs;
    };
    // Within a round no class follows itself, so an answer kept from the previous object would be
    // wrong at the next step. RegistryEmpty expects the derived class's method because it inherits
    // that override.
    const Case cases[] = {{derived, derived}, {base, base}, {empty, derived}, {base, base}, {derived, derived}};
    std::map<MonoClass*, ScriptingMethod*> first;
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << mono_class_get_name(c.klass));
            // A new object each time shows that the answer depends on the object's class and not
            // on the object.
            ScriptingMethod* runs = methods->OverrideFor(*describe, mono_object_new(runtime->domain, c.klass));
            ASSERT_NE(runs, nullptr);
            EXPECT_EQ(mono_method_get_class(runs->monoMethod), c.runs);
            // emplace leaves an existing entry alone, so the first record seen for a class stays
            // in the map and each later one is compared with it. The base, for example, is met
            // four times over the two rounds.
            EXPECT_EQ(first.emplace(c.klass, runs).first->second, runs);
        }
    EXPECT_EQ(methods->OverrideFor(*describe, mono_object_new(runtime->domain, base))->monoMethod, describe->monoMethod)
        << "nothing overrides it for the base";

    methods->Clear();
    // Clear released the earlier record, so Describe is looked up again and the old pointer is not
    // used past this point.
    ScriptingMethod* again = methods->FindScriptMethodInClass(base, "Describe", kScriptingMethodInstanceOnly);
    ASSERT_NE(again, nullptr);
    // Taken after the look-up, so the difference below counts the override's record alone.
    const int wraps = factory.wraps;
    ScriptingMethod* runs = methods->OverrideFor(*again, mono_object_new(runtime->domain, derived));
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(mono_method_get_class(runs->monoMethod), derived);
    EXPECT_EQ(factory.wraps, wraps + 1) << "the override's record is made afresh after the Clear";
}

TEST_F(ScriptingRegistries, MethodQueries)
{
    // Flags of 0 set no filter, so instance and static methods both qualify.
    ScriptingMethod* concat = methods->FindScriptMethodInClass(base, "Concat", 0);
    ASSERT_NE(concat, nullptr);
    EXPECT_EQ(ScriptingMethodReturnClass(concat), mono_get_string_class());
    EXPECT_EQ(ScriptingMethodFirstParameterType(concat), mono_get_string_class());
    // Update returns nothing and takes nothing, and both queries report that as null rather than
    // as a class for void.
    EXPECT_EQ(ScriptingMethodReturnClass(methods->FindScriptMethodInClass(base, "Update", 0)), nullptr);
    EXPECT_EQ(ScriptingMethodFirstParameterType(methods->FindScriptMethodInClass(base, "Update", 0)), nullptr);

    ScriptingMethod* describe = methods->FindScriptMethodInClass(base, "Describe", 0);
    MonoObject* derivedObject = mono_object_new(runtime->domain, derived);
    // Does for a record what a virtual call does: the base's method together with a derived object
    // gives the derived class's method.
    ScriptingMethod* resolved = ScriptingMethodOverrideFor(describe, derivedObject);
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(mono_method_get_class(resolved->monoMethod), derived);

    EXPECT_TRUE(ScriptClassIsSubclassOf(empty, base));
    // A class counts as a subclass of itself, so callers need no separate test for equality.
    EXPECT_TRUE(ScriptClassIsSubclassOf(base, base));
    EXPECT_FALSE(ScriptClassIsSubclassOf(base, derived));
    // Interfaces count.
    EXPECT_TRUE(ScriptClassIsSubclassOf(mono_get_string_class(), mono_class_from_name(mono_get_corlib(), "System.Collections", "IEnumerable")));
    EXPECT_EQ(ScriptClassParent(derived), base);
    EXPECT_STREQ(ScriptClassNamespace(derived), "VezerTests");
    EXPECT_STREQ(ScriptClassName(derived), "RegistryDerived");
    EXPECT_FALSE(ScriptClassIsEnum(derived));
}

using ScriptingInvocations = ScriptingTest;

namespace
{
// Fetches a record from the manager's own registry. Asking twice for one method gives the same
// record, so a thunk made by one call is still there for the next one.
ScriptingMethod* ManagerMethod(const char* className, const char* name, uint32_t flags = 0)
{
    return GetScriptingManager()->GetMethodRegistry().FindScriptMethodByNames("VezerTests", className, name, flags);
}
}

TEST_F(ScriptingInvocations, ArgumentsOfEveryKindReachTheMethod)
{
    ScriptingInvocation invocation("VezerTests", "RegistryBase", "Concat");
    // Arguments are taken in the order they are added, which must match the managed parameters.
    // The accented letter takes two bytes in UTF-8, so a conversion that went byte by byte would
    // show in the result.
    invocation.AddString("héllo");
    invocation.AddInt(-7);
    // 2.5 is exact in binary, so its text does not depend on rounding.
    invocation.AddFloat(2.5f);
    invocation.AddBoolean(true);
    ASSERT_TRUE(invocation.Check());
    MonoObject* result = invocation.InvokeChecked();
    // The cast holds because Concat returns a string.
    EXPECT_EQ(RuntimeUtf8(reinterpret_cast<MonoString*>(result)), "héllo -7 2.5 True");
}

TEST_F(ScriptingInvocations, InstanceMethodRunsOnTheTargetObject)
{
    MonoClass* klass = TestClass("RegistryBase");
    MonoObject* target = mono_object_new(runtime->domain, klass);
    ScriptingInvocation invocation(klass, "Update");
    invocation.SetObject(target);
    // One invocation can be run repeatedly: the target stays set, so two runs leave the object's
    // counter at 2.
    invocation.InvokeChecked();
    invocation.InvokeChecked();
    int updates = 0;
    mono_field_get_value(target, mono_class_get_field_from_name(klass, "updates"), &updates);
    EXPECT_EQ(updates, 2);
}

TEST_F(ScriptingInvocations, CheckRefusesWrongTargetsWithMessages)
{
    // A native object for the messages to refer to. It must live until the last case has logged.
    Object* context = NewTestObject(kClassGameObject);
    struct Case
    {
        ScriptingMethod* method;
        bool withObject;
        // Matched literally, so it has to be kept in step with the wording of the logging code,
        // grammar included.
        std::string message;
    } cases[] = {
        {nullptr, false, "Failed to call function because it was null"},
        {ManagerMethod("RegistryBase", "Update"), false, "Failed to call instance function Update because the no object was provided"},
        {ManagerMethod("RegistryBase", "CountUp"), true, "Failed to call static function CountUp because an object was provided"},
    };
    for (const Case& c : cases)
    {
        // Building an invocation around a null method is allowed; the refusal comes from Check.
        ScriptingInvocationNoArgs invocation(c.method);
        invocation.SetLogContext(context);
        if (c.withObject)
            invocation.SetObject(mono_object_new(runtime->domain, TestClass("RegistryBase")));
        // Opened after the target is made, so it captures only what the two calls below write.
        ConsoleOutput console;
        EXPECT_FALSE(invocation.Check());
        // Runs the same check again and returns null without calling the method.
        EXPECT_EQ(invocation.InvokeChecked(), nullptr);
        // Two messages per case: one from Check and one from the check inside InvokeChecked.
        EXPECT_EQ(console.Count(c.message), 2) << console.Text();
    }
    DestroyObjectNow(context);
}

// Invoke does not check: a static method called with a target object still runs.
TEST_F(ScriptingInvocations, InvokeWithoutCheckStillCalls)
{
    ScriptingInvocationNoArgs invocation(ManagerMethod("RegistryBase", "CountUp"));
    invocation.SetObject(mono_object_new(runtime->domain, TestClass("RegistryBase")));
    MonoClass* klass = TestClass("RegistryBase");
    MonoClassField* field = mono_class_get_field_from_name(klass, "StaticCount");
    MonoVTable* vtable = mono_class_vtable(runtime->domain, klass);
    // The field is static and keeps what earlier calls added, so the test compares before and
    // after rather than expecting a fixed number.
    int before = 0, after = 0;
    mono_field_static_get_value(vtable, field, &before);
    invocation.InvokeDiscardingException();
    mono_field_static_get_value(vtable, field, &after);
    EXPECT_EQ(after, before + 1);
}

TEST_F(ScriptingInvocations, ArgumentCheckWantsTheParameterCountAndFittingObjects)
{
    ScriptingInvocation missing("VezerTests", "RegistryBase", "Concat");
    // Concat takes four parameters and gets one here, so the count alone is enough to refuse the
    // call.
    missing.AddString("only one");
    EXPECT_FALSE(missing.Check());

    Object* transform = NewTestObject(kClassTransform);
    Object* gameObject = NewTestObject(kClassGameObject);
    ScriptingInvocation fits("VezerTests", "RegistryBase", "TakesComponent");
    // What is checked is the managed wrapper's class. The transform's wrapper is a Component and
    // so fits the parameter.
    fits.AddObject(ObjectToManagedWrapper(transform));
    EXPECT_TRUE(fits.Check());
    ScriptingInvocation misfit("VezerTests", "RegistryBase", "TakesComponent");
    misfit.AddObject(ObjectToManagedWrapper(gameObject));  // a VezerEngine.Object, not a Component
    EXPECT_FALSE(misfit.Check());
    ScriptingInvocation none("VezerTests", "RegistryBase", "TakesComponent");
    // Null has no class to compare and fits a reference parameter.
    none.AddObject(nullptr);
    EXPECT_TRUE(none.Check());
    DestroyObjectNow(transform);
    DestroyObjectNow(gameObject);
}

TEST_F(ScriptingInvocations, ExceptionGivesNullKeepsItAndLogsOnlyWhenAsked)
{
    for (bool log : {true, false})
    {
        ScriptingInvocation invocation("VezerTests", "Throwers", "Fail");
        // Turns off the message only; the exception is caught and kept on the invocation either
        // way.
        invocation.SetLogException(log);
        ConsoleOutput console;
        EXPECT_EQ(invocation.InvokeDiscardingException(), nullptr);
        // An ASSERT, because the next line reads the exception's class.
        ASSERT_NE(invocation.GetException(), nullptr);
        EXPECT_STREQ(mono_class_get_name(mono_object_get_class(invocation.GetException())), "InvalidOperationException");
        EXPECT_EQ(console.Count("InvalidOperationException: script failed"), log ? 1 : 0) << console.Text();
    }
}

TEST_F(ScriptingInvocations, InvokeReturningBool)
{
    for (bool value : {true, false})
    {
        ScriptingInvocation invocation("VezerTests", "RegistryBase", "Truth");
        invocation.AddBoolean(value);
        EXPECT_EQ(invocation.InvokeReturningBool(), value);
    }
    // A throwing method reads as false. The bool alone cannot tell that from a real false, so a
    // caller who cares has to look at GetException.
    ScriptingInvocation failing("VezerTests", "RegistryBase", "Fails");
    failing.SetLogException(false);
    EXPECT_FALSE(failing.InvokeReturningBool());
}

TEST_F(ScriptingInvocations, AdjustArgumentCountDropsExtraArguments)
{
    ScriptingInvocation invocation("VezerTests", "RegistryBase", "CountUp");
    invocation.AddInt(5);
    // CountUp takes no parameters, so the one argument makes the count differ and Check refuses.
    EXPECT_FALSE(invocation.Check());
    // Cuts the list to what the method takes, here from 1 to 0, after which the same invocation
    // passes the check.
    invocation.AdjustArgumentCount();
    EXPECT_EQ(invocation.Arguments().count, 0);
    EXPECT_TRUE(invocation.Check());
    ConsoleOutput console;
    invocation.InvokeChecked();
    EXPECT_EQ(invocation.GetException(), nullptr);
}

TEST_F(ScriptingInvocations, StaticCallsByName)
{
    MonoBoolean value = 1;
    // A value parameter is passed as the address of the value, following mono_runtime_invoke.
    void* args[] = {&value};
    MonoObject* result = CallStaticMethodByName(TestClass("RegistryBase"), "Truth", args);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(IsBoxedTrue(result));

    // Opened ahead of both failing calls, since their messages are read at the end of the test.
    ConsoleOutput console;
    EXPECT_EQ(CallStaticMethodByName(TestClass("RegistryBase"), "Missing", nullptr), nullptr);
    EXPECT_EQ(CallStaticMethodByClassName("NoSuchHelper", "Run", nullptr), nullptr);
    MonoString* trace = NewManagedString("frame\n");
    MonoBoolean strip = 0;
    // Both passing styles side by side: the string goes in as the object pointer itself, the
    // boolean as an address.
    void* postprocessArgs[] = {trace, &strip};
    // No namespace is given, so this form finds a helper class by its name alone.
    MonoObject* processed = CallStaticMethodByClassName("StackTraceUtility", "PostprocessStacktrace", postprocessArgs);
    EXPECT_EQ(RuntimeUtf8(reinterpret_cast<MonoString*>(processed)), "frame\n");
    EXPECT_TRUE(console.Contains("Couldn't call method Missing in class RegistryBase because it wasn't found."));
    EXPECT_TRUE(console.Contains("Couldn't call method Run because the class NoSuchHelper couldn't be found."));
}

TEST_F(ScriptingInvocations, DefaultConstructorOfTheObjectsOwnClass)
{
    MonoClass* klass = TestClass("Constructed");
    // mono_object_new only allocates, so the value read below can come from nothing but the
    // constructor call.
    MonoObject* object = mono_object_new(runtime->domain, klass);
    // Deliberately not null and never dereferenced: the check after the call then proves that the
    // slot was cleared and not merely left alone.
    MonoObject* exception = reinterpret_cast<MonoObject*>(1);
    CallDefaultConstructor(object, &exception);
    EXPECT_EQ(exception, nullptr);
    int value = 0;
    mono_field_get_value(object, mono_class_get_field_from_name(klass, "value"), &value);
    EXPECT_EQ(value, 42);

    ConsoleOutput console;
    CallDefaultConstructorLogged(mono_object_new(runtime->domain, TestClass("ConstructorThrows")));
    // A null object is tolerated and adds no message, so the count of 1 belongs to the throwing
    // constructor.
    CallDefaultConstructorLogged(nullptr);
    EXPECT_EQ(console.Count("NotSupportedException: not made here"), 1);
}

// From its second call on, a call without arguments of a method that returns nothing or a reference
// goes through the runtime's unmanaged thunk, and reads as the invoke did, results and exceptions
// alike. A method with a value result keeps the invoke, whose result is boxed; so does an
// overridable one, which the invoke runs as given (a base method stays the base's on a derived
// target) and the thunk would dispatch.
TEST_F(ScriptingInvocations, CallsWithoutArgumentsReadTheSameThroughTheThunk)
{
    // A derived target for a base method makes the difference visible: a virtual dispatch would
    // answer with the derived class's text.
    MonoObject* derived = mono_object_new(runtime->domain, TestClass("RegistryDerived"));
    MonoClass* klass = TestClass("RegistryBase");
    MonoVTable* vtable = mono_class_vtable(runtime->domain, klass);
    MonoClassField* count = mono_class_get_field_from_name(klass, "StaticCount");
    auto staticCount = [&] {
        int value = 0;
        mono_field_static_get_value(vtable, count, &value);
        return value;
    };

    ScriptingMethod* describe = ManagerMethod("RegistryBase", "Describe");
    ScriptingMethod* countUp = ManagerMethod("RegistryBase", "CountUp");
    ScriptingMethod* fails = ManagerMethod("RegistryBase", "Fails");
    ASSERT_NE(describe, nullptr);
    ASSERT_NE(countUp, nullptr);
    ASSERT_NE(fails, nullptr);
    // The records are shared through the manager's registry, so an earlier call may already have
    // left a thunk. Dropping it makes the first pass of the loop a true first call.
    for (ScriptingMethod* method : {describe, countUp, fails})
        ForgetThunks(*method);
    // Describe gets no kind because it is overridable, and Fails none because its result is a
    // value. CountUp is static and returns nothing, so it qualifies.
    EXPECT_EQ(describe->thunkKind, kScriptingThunkNone);
    EXPECT_EQ(countUp->thunkKind, kScriptingThunkVoid);
    EXPECT_EQ(fails->thunkKind, kScriptingThunkNone);

    // The first pass goes through the invoke and the other two have the thunk available where one
    // is allowed, with the same expectations in each.
    for (int call = 0; call < 3; ++call)
    {
        SCOPED_TRACE(call);
        // Fresh for each pass. Fails comes last because it leaves the slot set.
        MonoObject* exception = nullptr;
        MonoObject* result = ScriptingMethodInvokeNoArgs(describe, derived, &exception);
        EXPECT_EQ(exception, nullptr);
        EXPECT_EQ(RuntimeUtf8(reinterpret_cast<MonoString*>(result)), "base");
        EXPECT_EQ(describe->thunk.load(), nullptr);

        const int before = staticCount();
        EXPECT_EQ(ScriptingMethodInvokeNoArgs(countUp, nullptr, &exception), nullptr);
        EXPECT_EQ(exception, nullptr);
        EXPECT_EQ(staticCount(), before + 1);
        // Holds from the first pass on: a successful invoke makes the thunk that the next call
        // will use.
        EXPECT_NE(countUp->thunk.load(), nullptr);

        EXPECT_EQ(ScriptingMethodInvokeNoArgs(fails, nullptr, &exception), nullptr);
        ASSERT_NE(exception, nullptr);
        EXPECT_STREQ(mono_class_get_name(mono_object_get_class(exception)), "InvalidOperationException");
        EXPECT_EQ(fails->thunk.load(), nullptr);
    }

    // An instance method called without target is refused by the invoke, before and after its thunk
    // exists, and a refused call makes no thunk.
    ScriptingMethod* overloaded = ManagerMethod("RegistryBase", "Overloaded", kScriptingMethodInstanceOnly);
    ASSERT_NE(overloaded, nullptr);
    ForgetThunks(*overloaded);
    MonoObject* exception = nullptr;
    EXPECT_EQ(ScriptingMethodInvokeNoArgs(overloaded, nullptr, &exception), nullptr) << "an instance method without target is refused";
    EXPECT_EQ(overloaded->thunk.load(), nullptr);
    // The first call with a target succeeds and makes the thunk. The target may be of a derived
    // class, since this method is not overridable.
    MonoObject* result = ScriptingMethodInvokeNoArgs(overloaded, derived, &exception);
    EXPECT_EQ(RuntimeUtf8(reinterpret_cast<MonoString*>(result)), "instance");
    EXPECT_NE(overloaded->thunk.load(), nullptr);
    // The missing target has to be noticed before the thunk is chosen.
    EXPECT_EQ(ScriptingMethodInvokeNoArgs(overloaded, nullptr, &exception), nullptr) << "still refused with a thunk";
}

// An overridable method goes through its thunk for the targets whose class runs that very method
// (its own class, a subclass that does not override it) and keeps the invoke for the others, in
// any order of calls: the base's Describe stays the base's on a derived target.
TEST_F(ScriptingInvocations, AnOverridableMethodTakesItsThunkOnlyForTargetsThatRunIt)
{
    MonoObject* base = mono_object_new(runtime->domain, TestClass("RegistryBase"));
    MonoObject* derived = mono_object_new(runtime->domain, TestClass("RegistryDerived"));
    MonoObject* empty = mono_object_new(runtime->domain, TestClass("RegistryEmpty"));
    ScriptingMethod* baseDescribe = ManagerMethod("RegistryBase", "Describe");
    ScriptingMethod* derivedDescribe = ManagerMethod("RegistryDerived", "Describe");
    ASSERT_NE(baseDescribe, nullptr);
    ASSERT_NE(derivedDescribe, nullptr);
    // Kept apart from thunkKind, which is none for this same method: this one says which thunk
    // applies once the target's class is known to run the method.
    EXPECT_EQ(baseDescribe->overridableThunkKind, kScriptingThunkReference);
    EXPECT_EQ(ManagerMethod("RegistryEmpty", "Describe"), derivedDescribe) << "the subclass shares its base's record";

    struct Case
    {
        // The method asked for, the object it is called on and the text expected. The text follows
        // the method and not the object's class.
        ScriptingMethod* method;
        MonoObject* target;
        const char* result;
    };
    // The derived target comes first, before a base target has had the chance to make the thunk.
    // From the second round on it comes after, and must still answer "base".
    const Case cases[] = {{baseDescribe, derived, "base"},
                          {baseDescribe, base, "base"},
                          {baseDescribe, empty, "base"},
                          {derivedDescribe, empty, "derived"},
                          {derivedDescribe, derived, "derived"}};
    // Later rounds run with the thunks in place, so both paths are mixed on one record.
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << mono_class_get_name(mono_object_get_class(c.target)));
            MonoObject* exception = nullptr;
            MonoObject* result = ScriptingMethodInvokeNoArgs(c.method, c.target, &exception);
            EXPECT_EQ(exception, nullptr);
            EXPECT_EQ(RuntimeUtf8(reinterpret_cast<MonoString*>(result)), c.result);
        }
    // Each method had at least one target that runs it: the base object for the base's Describe,
    // the other two for the derived one.
    EXPECT_NE(baseDescribe->thunk.load(), nullptr);
    EXPECT_NE(derivedDescribe->thunk.load(), nullptr);
}

// A call with one argument reads the same through the method's argument thunk as through the
// invoke: the first call goes through the invoke, the next through the thunk for a float, an int
// or a reference parameter of a method that returns nothing. An exception in the first call makes
// no thunk; one through the thunk is caught into the slot alike. An overridable method, a value
// result or another parameter type keeps the invoke.
TEST_F(ScriptingInvocations, CallsWithOneArgumentReadTheSameThroughTheArgumentThunk)
{
    MonoClass* klass = TestClass("OneArgument");
    ASSERT_NE(klass, nullptr);
    MonoObject* target = mono_object_new(runtime->domain, klass);
    MonoClassField* got = mono_class_get_field_from_name(klass, "got");
    // Each managed method writes its name and argument as text into this field, so one read shows
    // which method ran and what reached it.
    auto gotText = [&] {
        MonoString* text = nullptr;
        mono_field_get_value(target, got, &text);
        return RuntimeUtf8(text);
    };

    // The fractions are exact in binary and print without rounding. -70000 needs more than 16
    // bits, so a narrowed or unsigned argument would show.
    float quarter = -0.25f;
    int32_t negative = -70000;
    double eighths = 0.375;
    MonoString* text = NewManagedString("héllo");
    // A boxed int for the object parameter: there it travels as a reference, not as a value.
    MonoObject* boxed = mono_value_box(runtime->domain, mono_get_int32_class(), &negative);
    struct Case
    {
        // A value argument is given by address and a reference argument as the object pointer, the
        // same on both paths; kind is the thunk the record should announce.
        const char* method;
        uint8_t kind;
        void* argument;
        const char* got;
    };
    // TakeText appears twice because null is a proper argument for a reference parameter and must
    // arrive as null. The last two cases, overridable and double, have no argument thunk.
    const Case cases[] = {{"TakeFloat", kScriptingArgumentThunkFloat, &quarter, "float -0.25"},
                          {"TakeInt", kScriptingArgumentThunkInt, &negative, "int -70000"},
                          {"TakeText", kScriptingArgumentThunkReference, text, "text héllo"},
                          {"TakeText", kScriptingArgumentThunkReference, nullptr, "text null"},
                          {"TakeObject", kScriptingArgumentThunkReference, boxed, "object Int32 -70000"},
                          {"TakeFloatOverridable", kScriptingArgumentThunkNone, &quarter, "overridable -0.25"},
                          {"TakeDouble", kScriptingArgumentThunkNone, &eighths, "double 0.375"}};
    for (int call = 0; call < 3; ++call)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.method << ", call " << call);
            ScriptingMethod* method = ManagerMethod("OneArgument", c.method);
            ASSERT_NE(method, nullptr);
            EXPECT_EQ(method->argumentThunkKind, c.kind);
            // Overwrites the text of the previous call, so a call that did nothing could not pass
            // on what was left there.
            mono_field_set_value(target, got, NewManagedString(""));
            MonoObject* exception = nullptr;
            EXPECT_EQ(ScriptingMethodInvokeOneArgument(method, target, c.argument, &exception), nullptr);
            EXPECT_EQ(exception, nullptr);
            EXPECT_EQ(gotText(), c.got);
            // True from the first pass on: the invoke that succeeds leaves the thunk behind, and
            // the kinds marked none never get one.
            EXPECT_EQ(method->argumentThunk.load() != nullptr, c.kind != kScriptingArgumentThunkNone);
        }

    ScriptingMethod* refuse = ManagerMethod("OneArgument", "RefuseFloat");
    ScriptingMethod* returns = ManagerMethod("OneArgument", "ReturnFloat");
    ASSERT_NE(refuse, nullptr);
    ASSERT_NE(returns, nullptr);
    // The kind tells only that a thunk is possible. Whether one exists is seen from the pointer,
    // which stays null below because this method throws each time.
    EXPECT_EQ(refuse->argumentThunkKind, kScriptingArgumentThunkFloat);
    EXPECT_EQ(returns->argumentThunkKind, kScriptingArgumentThunkNone);
    for (int call = 0; call < 2; ++call)
    {
        SCOPED_TRACE(call);
        MonoObject* exception = nullptr;
        EXPECT_EQ(ScriptingMethodInvokeOneArgument(refuse, target, &quarter, &exception), nullptr);
        ASSERT_NE(exception, nullptr);
        EXPECT_STREQ(mono_class_get_name(mono_object_get_class(exception)), "ArgumentException");
        // The text shows that the body ran with the right argument before it threw.
        EXPECT_EQ(gotText(), "refused -0.25");
        EXPECT_EQ(refuse->argumentThunk.load(), nullptr);

        MonoObject* result = ScriptingMethodInvokeOneArgument(returns, target, &quarter, &exception);
        // The slot still held the exception of the call above, so null here shows that a
        // successful call clears it.
        EXPECT_EQ(exception, nullptr);
        ASSERT_NE(result, nullptr) << "a value result comes boxed from the invoke";
        EXPECT_EQ(*static_cast<float*>(mono_object_unbox(result)), -0.25f);
    }

    // An exception raised through the thunk reaches the slot as one through the invoke does, and the
    // thunk serves the next call.
    ScriptingMethod* refuseNegative = ManagerMethod("OneArgument", "RefuseNegative");
    ASSERT_NE(refuseNegative, nullptr);
    struct Step
    {
        float value;
        const char* got;
    };
    // 1.5 succeeds through the invoke and makes the thunk. -0.25 then throws through it, 2 shows
    // that the thunk still works after an exception, and -3 throws once more.
    const Step steps[] = {{1.5f, "kept 1.5"}, {-0.25f, "kept -0.25"}, {2.0f, "kept 2"}, {-3.0f, "kept -3"}};
    // Copied, not taken by const reference, because the argument is passed as a non-const pointer
    // to the value.
    for (Step step : steps)
    {
        SCOPED_TRACE(step.got);
        MonoObject* exception = nullptr;
        EXPECT_EQ(ScriptingMethodInvokeOneArgument(refuseNegative, target, &step.value, &exception), nullptr);
        ASSERT_EQ(exception != nullptr, step.value < 0);
        if (exception != nullptr)
            EXPECT_STREQ(mono_class_get_name(mono_object_get_class(exception)), "ArgumentOutOfRangeException");
        EXPECT_EQ(gotText(), step.got);
        EXPECT_NE(refuseNegative->argumentThunk.load(), nullptr);
    }

    // Once its thunk is made, a call without a target still goes to the invoke, which refuses it.
    ScriptingMethod* takeFloat = ManagerMethod("OneArgument", "TakeFloat");
    // Relies on the loop at the top of the test, whose calls to TakeFloat left the thunk in this
    // shared record.
    ASSERT_NE(takeFloat->argumentThunk.load(), nullptr);
    MonoObject* exception = nullptr;
    EXPECT_EQ(ScriptingMethodInvokeOneArgument(takeFloat, nullptr, &quarter, &exception), nullptr);
}
