#pragma once
// Export marks of libTCP.so: its classes and records are the library's
// interface; everything else is hidden.
#define TCP_API __attribute__((visibility("default")))
