/*
 * Feeds fuzz inputs to the crash-report parser.
 */
#include "Fuzz/CrashReportFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

// The parser's result and error text are dropped, so a refused report counts as a normal run.
VEZER_FUZZ_TARGET(FuzzCrashReportReader)
