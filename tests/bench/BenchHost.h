// What the battle benchmark needs of the system it runs on: the renderers it can pick, a run
// of itself in a process of its own, and the machine's load.
#pragma once

// True when this build can draw with the renderer of that name ("gl", "null").
bool HasRenderer(const char* name);
// Makes the device that the game creates next draw with that renderer.
void UseRenderer(const char* name);
// Runs this program again with these two arguments and waits: its exit status, or -1 when it
// did not run or end by itself.
int RunChild(const char* stage, const char* renderer);
// Prints the load average where the system tells it.
void PrintLoad();
