#pragma once
// Export marks of libBrennic.so. Free functions that other deliverables bind
// by name have C linkage; classes are exported whole.
#ifdef __cplusplus
#define BRENNIC_EXTERN_C extern "C"
#else
#define BRENNIC_EXTERN_C
#endif
#define BRENNIC_API __attribute__((visibility("default")))
#define BRENNIC_CAPI BRENNIC_EXTERN_C BRENNIC_API
