#pragma once
// Export macro of libTenvory.so; everything not marked stays hidden.
#define TENVORY_API __attribute__((visibility("default")))
