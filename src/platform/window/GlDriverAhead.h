#pragma once
// The GL driver's libraries loaded on a thread of their own while SDL's video starts: on
// Mesa most of a window's GL start is the dynamic loading of its driver (and of LLVM,
// which the software one brings), which SDL would otherwise do on the main thread once
// video is up. When SDL opens the same files later it finds them loaded.

#include <thread>

// Starts SDL's event subsystem (its D-Bus start opens a library, which would wait for the
// driver's) and then the loading thread. The thread ends by itself; joining it waits for
// the load.
std::jthread LoadGlDriverAhead();
