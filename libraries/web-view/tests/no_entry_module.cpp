// A library named like the composition module that lacks its entry point.
extern "C" __attribute__((visibility("default"))) int NotTheCompositionEntryPoint() { return 0; }
