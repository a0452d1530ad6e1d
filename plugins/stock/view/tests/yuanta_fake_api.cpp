// A stand-in of the Yuanta broker's library for the bridge's tests: a few of
// its functions, each answering from what it was given, so a test sees that
// the arguments arrived unchanged. YOA_Login and the rest are missing.
#include <cstdint>
#include <cstdio>
#include <cstring>

#define YOA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int32_t g_initials = 0;
int32_t g_value = 0;
char g_field[64] = {};
}  // namespace

// The value plus the option, so that both arrive; YOA_IsConnect gives the
// number of calls since the library was loaded.
YOA_EXPORT int32_t YOA_Initial(const char16_t* server, int32_t value, const char16_t* folder, int32_t option,
                               int32_t spare) {
  ++g_initials;
  g_value = value;
  (void)server;
  (void)folder;
  (void)spare;
  return value + option;
}

YOA_EXPORT int32_t YOA_UnInitial() { return 77; }

YOA_EXPORT int32_t YOA_IsConnect() { return g_initials; }

YOA_EXPORT void YOA_GetServerName(char* buffer, int32_t size) {
  if (buffer && size > 0) std::snprintf(buffer, static_cast<size_t>(size), "fake-server-%d", g_value);
}

YOA_EXPORT int32_t YOA_SetTRFieldString(const char* trId, const char* block, const char* field, const char* value,
                                        int32_t index) {
  std::snprintf(g_field, sizeof g_field, "%s/%s/%s=%s#%d", trId, block, field, value, index);
  return static_cast<int32_t>(std::strlen(g_field));
}

YOA_EXPORT int32_t YOA_GetTRFieldString(const char* trId, const char* block, const char* field, char* buffer,
                                        int32_t size, int32_t index) {
  (void)trId;
  (void)block;
  (void)field;
  (void)index;
  if (buffer && size > 0) std::snprintf(buffer, static_cast<size_t>(size), "%s", g_field);
  return 0;
}

YOA_EXPORT int32_t YOA_GetTRFieldLong64(const char* trId, const char* block, const char* field, int64_t* value,
                                        int32_t index) {
  (void)trId;
  (void)block;
  (void)field;
  if (value) *value = (int64_t{1} << 40) + index;
  return 0;
}
