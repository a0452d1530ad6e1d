#pragma once
// Visibility of the platform layer's interface. The layer's static libraries are
// linked into libBrennic.so, which exports them to the launcher and the plug-ins,
// so that process-wide state (clock, program folder, windows) exists once.
#define PLATFORM_API __attribute__((visibility("default")))
