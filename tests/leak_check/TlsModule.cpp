// A library with a small thread-local block of its own: loaded with dlopen, each thread that
// touches the block gets it from the heap.
thread_local char block[16];

extern "C" void* TlsBlock() { return block; }
