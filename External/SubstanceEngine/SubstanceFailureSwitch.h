#pragma once

// The engine's own: whether the tests' switch (SetFailingSubstanceOperation) fails this operation.
bool SubstanceOperationFails(const char* operation);
