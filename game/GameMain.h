// The game functions that WinMain drives. They read the application record (AppContext.h).
#pragma once

// Once, before the loop: 0 when the game is ready, non-zero when no device could be made.
int GameInit();

// Once per pass of the loop while no quit is pending: 0 to continue, non-zero to end.
int GameFrame();

// Once, after the loop (only when GameInit succeeded); returns 0.
int GameShutdown();
