// The system timer resolution: nothing here reads the multimedia timer, so any valid
// resolution is granted without effect.
#include <mmsystem.h>

MMRESULT WINAPI timeBeginPeriod(UINT period) { return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }
