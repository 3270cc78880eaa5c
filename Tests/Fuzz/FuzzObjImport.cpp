/*
 * Fuzzes the OBJ importer with any bytes as the file's text.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/DataBuilderFuzzTargets.h"

// Traps on a refusal without an error text, and on accepted geometry with an index outside its
// vertices or a non-empty normal or uv array of another length than the vertices.
VEZER_FUZZ_TARGET(FuzzObjImport)
