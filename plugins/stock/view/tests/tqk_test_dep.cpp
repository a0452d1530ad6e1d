// A library the test strategy module needs; it lies in the module's folder
// only, so the module loads only when that folder is searched first.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t TqkTestDependencyValue() { return 4242; }
