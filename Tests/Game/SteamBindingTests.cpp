/*
 * Runs the Steam binding's test tables, which are managed code, as gtest cases. Each test gives
 * Run one table method, written as namespace, class and method, and compares the text that comes
 * back with the expected text. The checks themselves stay in the tables, and gtest prints both
 * texts when they differ. The tests share no variables here and differ only in the method they
 * call, so a new table method needs its own test to be run and reported by name.
 */
#include "GameScriptTest.h"

// The Steam binding's tables that make no native call.
using SteamBindingTest = GameScriptTest;

// The compiler sees the method's name only as text. Renaming a table class or method therefore
// means changing the string here too, with the colon before the method and the parentheses after
// it kept.
TEST_F(SteamBindingTest, ValueTypesCompareHashAndFormatTheirRawNumbers)
{
    EXPECT_EQ(Run("VezerGameTests.SteamBindingTables:ValueTypes()"), "");
}

TEST_F(SteamBindingTest, TextsFormatTheirArgumentsAndCodesRaiseTheirKinds)
{
    EXPECT_EQ(Run("VezerGameTests.SteamBindingTables:Errors()"), "");
}

TEST_F(SteamBindingTest, JobsRunInOrderAndAFailureUndoesThoseThatRan)
{
    EXPECT_EQ(Run("VezerGameTests.SteamBindingTables:Jobs()"), "");
}

TEST_F(SteamBindingTest, NativeBuffersConvertCopyAndFreeOnce)
{
    EXPECT_EQ(Run("VezerGameTests.SteamBindingTables:Buffers()"), "");
}

TEST_F(SteamBindingTest, NativeTextsAndStringListsCopyUtf8AndFreeOnce)
{
    EXPECT_EQ(Run("VezerGameTests.SteamBindingTables:Texts()"), "");
}

TEST_F(SteamBindingTest, RecordsAreReadOnlyAtTheirNativeSize)
{
    EXPECT_EQ(Run("VezerGameTests.SteamBindingTables:Records()"), "");
}

// The client service against the native fake.
TEST_F(SteamBindingTest, TheServiceStartsOnceReleasesAndRestartsWithoutNativeStartUp)
{
    EXPECT_EQ(Run("VezerGameTests.SteamServiceTables:StartupAndRelease()"), "");
}

// In the native fake a refused start-up is a scripted false, and the reason is fetched by a second
// call for the error code; the two are scripted together.
TEST_F(SteamBindingTest, ANativeStartUpFailureRaisesItsKindAndLeavesNoService)
{
    EXPECT_EQ(Run("VezerGameTests.SteamServiceTables:StartupFailures()"), "");
}

TEST_F(SteamBindingTest, TextFormsUseTheRunningServicesFormatProvider)
{
    EXPECT_EQ(Run("VezerGameTests.SteamServiceTables:TextFormsUseTheServiceProvider()"), "");
}

TEST_F(SteamBindingTest, NativeReportsReachTheirHandlersAndFailuresArriveThroughExceptionThrown)
{
    EXPECT_EQ(Run("VezerGameTests.SteamServiceTables:Dispatch()"), "");
}

// The client interface objects against the native fake.
TEST_F(SteamBindingTest, InterfaceOperationsMarshalTheirArgumentsAndCopyBackWithinTheirBuffers)
{
    EXPECT_EQ(Run("VezerGameTests.SteamInterfaceTables:ArgumentShapes()"), "");
}

TEST_F(SteamBindingTest, ThePumpRaisesInterfacesInFieldOrderAndEachValueOnce)
{
    EXPECT_EQ(Run("VezerGameTests.SteamInterfaceTables:DeliveryOrder()"), "");
}

TEST_F(SteamBindingTest, InterfaceRecordsHaveTheirNativeSizes)
{
    EXPECT_EQ(Run("VezerGameTests.SteamInterfaceTables:Layouts()"), "");
}

// The user stats against the native fake.
TEST_F(SteamBindingTest, StatsOperationsPassNativeResultsAndKeepTheirBuffersBounded)
{
    EXPECT_EQ(Run("VezerGameTests.SteamStatsTables:Operations()"), "");
}

TEST_F(SteamBindingTest, StatsReportsAreRaisedInTableOrderWithTheirFields)
{
    EXPECT_EQ(Run("VezerGameTests.SteamStatsTables:Delivery()"), "");
}

// The native fake has two pumps, one that calls an entry point for each report and one that hands
// over a single array. Their order, sizes and flags have to stay alike for this comparison to mean
// anything.
TEST_F(SteamBindingTest, StatsReportsPumpedOneByOneAreRaisedAsThoseHandedOverInOneBatch)
{
    EXPECT_EQ(Run("VezerGameTests.SteamStatsTables:DeliveryReportByReport()"), "");
}

TEST_F(SteamBindingTest, UserOperationsReadTheirBuffersAndZeroTheirOuts)
{
    EXPECT_EQ(Run("VezerGameTests.SteamStatsTables:UserOperations()"), "");
}

TEST_F(SteamBindingTest, FriendsAppsAndRequestOperationsCheckTheirRecordReadTheirBuffersAndPassUtf8)
{
    EXPECT_EQ(Run("VezerGameTests.SteamFriendsTables:Operations()"), "");
}

TEST_F(SteamBindingTest, LobbyOperationsZeroTheirOutsKeepChatWithinTheArrayAndRaiseTheirReportsInOrder)
{
    EXPECT_EQ(Run("VezerGameTests.SteamLobbyTables:Operations()"), "");
}

TEST_F(SteamBindingTest, ServerRecordsRefuseTextsTheirFieldsCannotHoldAndAddressesCompareByQueryPort)
{
    EXPECT_EQ(Run("VezerGameTests.SteamServerBrowserTables:Records()"), "");
}

TEST_F(SteamBindingTest, ServerBrowserAnswersArriveGroupedByKindAndSurviveResponsesDisposedDuringDelivery)
{
    EXPECT_EQ(Run("VezerGameTests.SteamServerBrowserTables:Answers()"), "");
}

// The fake answers the session state's native size from a scripted number, so a size that does not
// fit the managed record can be tried without another library.
TEST_F(SteamBindingTest, PacketsAreReadBackWithinTheArrayAndTheSessionStateIsSizeChecked)
{
    EXPECT_EQ(Run("VezerGameTests.SteamNetworkingTables:Operations()"), "");
}

TEST_F(SteamBindingTest, TheGameServerServiceKeepsItsOwnRegistriesAndChecksItselfBeforeItsOperations)
{
    EXPECT_EQ(Run("VezerGameTests.SteamGameServerTables:Service()"), "");
}

TEST_F(SteamBindingTest, ASecretIsZeroedBeforeItsBlockIsFreed)
{
    EXPECT_EQ(Run("VezerGameTests.SteamGameServerTables:Secret()"), "");
}

TEST_F(SteamBindingTest, RemoteStorageOperationsKeepTheirOutputsApartAndCopyBackWithinTheArray)
{
    EXPECT_EQ(Run("VezerGameTests.SteamCloudTables:Operations()"), "");
}

// The Steam glue components with a service.
TEST_F(SteamBindingTest, TheGlueRoundsTheStatsReadsTheFolderWaitsForTheTextAndTurnsAnImage)
{
    EXPECT_EQ(Run("VezerGameTests.SteamGlueTables:WithAService()"), "");
}

// No seed or number of rounds is passed from here; what the run draws is settled inside the table.
TEST_F(SteamBindingTest, RandomNativeReportsArriveOnceAndNeverThrowOutOfThePump)
{
    EXPECT_EQ(Run("VezerGameTests.SteamReportFuzz:Run()"), "");
}
