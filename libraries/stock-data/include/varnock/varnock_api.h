#pragma once
// Export mark of libVarnock.so: its release, reset, lookup, quote and
// indicator functions are the library's interface; everything else is hidden.
#define VARNOCK_API __attribute__((visibility("default")))
