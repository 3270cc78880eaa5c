#pragma once

// In the game's tests the Game Center plug-in's entry points are recorders: each call of the
// binding is written as one line ("ReportAchievement <id> <percent>", the time scope and booleans
// as numbers, texts as they arrived, a null text as "(null)"), which the game's test tables read
// and clear through the entry "_vezerTestGameCenterCalls"; "_vezerTestGameCenterSetAvailable"
// sets what the availability and authentication queries answer. Registered before the runtime
// binds any of them.
void RegisterGameCenterRecorder();
