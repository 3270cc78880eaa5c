#pragma once

// The native side of VezerEngine.Time: the time manager's clock (0 without one).
float Time_get_time();
float Time_get_deltaTime();
int Time_get_frameCount();
