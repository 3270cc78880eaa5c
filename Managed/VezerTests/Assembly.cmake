# Scripts and tables of the engine's scripting, script-host and binding tests: a test assembly,
# built into TestData/Managed.
vezer_managed_assembly(NAME VezerTests TEST REFERENCES VezerEngine VuvovidIzuze)
