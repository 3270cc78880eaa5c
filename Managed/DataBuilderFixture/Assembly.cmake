# Script classes of the data builder's tests (their scripts and the checks of their assemblies'
# code): a test assembly, built into TestData/Managed. It adds a class of the REST kit, an assembly
# of its own.
vezer_managed_assembly(NAME DataBuilderFixture TEST REFERENCES VezerEngine PluginRestKit)
