// Where the C library's allocation functions cannot be replaced, only operator new is counted.
#include "HeapCounter.h"

bool CountsMalloc() { return false; }
