// The Yuanta broker library's bridge and its field conversions.
#include "yuanta_api.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fs/path.h"

using talvoro::kYoaDone;
using talvoro::kYoaMissing;
using talvoro::kYoaNotLoadable;
using talvoro::kYoaNotLoaded;

IYOA::~IYOA() { Unload(); }

int IYOA::Load(const char16_t* folder) {
  if (m_hModule) return 1;
  // Without a folder the library is the program's own: an absolute path, so
  // no search path and no current folder is looked at.
  std::u16string path = folder && folder[0] ? std::u16string(folder) : platform::ProgramFolderW();
  path += talvoro::kYoaLibraryName;
  m_hModule = LoadLibraryW(path.c_str());
  return m_hModule ? 1 : 0;
}

void IYOA::Unload() {
  if (m_hModule) FreeLibrary(m_hModule);
  m_hModule = nullptr;
  m_nInitialValue = 0;
  std::fill(std::begin(m_procs), std::end(m_procs), nullptr);
}

FARPROC IYOA::Bind(int slot, const char* name) {
  if (slot < 0 || slot >= kFunctionCount) return nullptr;
  if (!m_procs[slot]) m_procs[slot] = GetProcAddress(m_hModule, name);
  return m_procs[slot];
}

template <typename Fn, typename... Args>
int32_t IYOA::Forward(int slot, const char* name, Args... args) {
  if (!m_hModule) return kYoaNotLoaded;
  FARPROC proc = Bind(slot, name);
  if (!proc) return kYoaMissing;
  return reinterpret_cast<Fn>(proc)(args...);
}

int32_t IYOA::YOA_Initial(const char16_t* server, int32_t value, const char16_t* folder, int32_t option,
                          int32_t spare) {
  if (m_hModule) return kYoaDone;
  m_nInitialValue = value;
  m_strInitialFolder = folder ? folder : u"";
  if (!Load(folder)) return kYoaNotLoadable;
  return Forward<int32_t (*)(const char16_t*, int32_t, const char16_t*, int32_t, int32_t)>(
      0, "YOA_Initial", server, value, folder, option, spare);
}

int32_t IYOA::YOA_UnInitial() {
  const int32_t result = Forward<int32_t (*)()>(1, "YOA_UnInitial");
  Unload();
  return result;
}

int32_t IYOA::YOA_GetServerName(char* buffer, int32_t size) {
  if (!m_hModule) return kYoaNotLoaded;
  FARPROC proc = Bind(54, "YOA_GetServerName");
  if (!proc) return kYoaMissing;
  reinterpret_cast<void (*)(char*, int32_t)>(proc)(buffer, size);
  return kYoaDone;
}

int32_t IYOA::YOA_SetHWnd(HWND window) { return Forward<int32_t (*)(HWND)>(2, "YOA_SetHWnd", window); }
int32_t IYOA::YOA_SetConfig(const char* key, const char* value) {
  return Forward<int32_t (*)(const char*, const char*)>(3, "YOA_SetConfig", key, value);
}
int32_t IYOA::YOA_IsConnect() { return Forward<int32_t (*)()>(4, "YOA_IsConnect"); }
int32_t IYOA::YOA_DisConnect() { return Forward<int32_t (*)()>(5, "YOA_DisConnect"); }
int32_t IYOA::YOA_Login(HWND window, const char* id, const char* password, const char* certPassword) {
  return Forward<int32_t (*)(HWND, const char*, const char*, const char*)>(6, "YOA_Login", window, id, password,
                                                                           certPassword);
}
int32_t IYOA::YOA_Logout(HWND window) { return Forward<int32_t (*)(HWND)>(7, "YOA_Logout", window); }
int32_t IYOA::YOA_Request(HWND window, const char* trId, int32_t releaseData, int32_t requestId) {
  return Forward<int32_t (*)(HWND, const char*, int32_t, int32_t)>(8, "YOA_Request", window, trId, releaseData,
                                                                   requestId);
}
int32_t IYOA::YOA_RequestData(HWND window, const char* trId, const char* data, int32_t length) {
  return Forward<int32_t (*)(HWND, const char*, const char*, int32_t)>(9, "YOA_RequestData", window, trId, data,
                                                                       length);
}
int32_t IYOA::YOA_Reset(const char* trId) { return Forward<int32_t (*)(const char*)>(10, "YOA_Reset", trId); }
int32_t IYOA::YOA_SetTRInfo(const char* trId, const char* block) {
  return Forward<int32_t (*)(const char*, const char*)>(11, "YOA_SetTRInfo", trId, block);
}
int32_t IYOA::YOA_SetTRFieldString(const char* trId, const char* block, const char* field, const char* value,
                                   int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, const char*, int32_t)>(
      12, "YOA_SetTRFieldString", trId, block, field, value, index);
}
int32_t IYOA::YOA_SetTRFieldLong(const char* trId, const char* block, const char* field, int32_t value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, int32_t, int32_t)>(13, "YOA_SetTRFieldLong", trId,
                                                                                       block, field, value, index);
}
int32_t IYOA::YOA_SetTRFieldLong64(const char* trId, const char* block, const char* field, int64_t value,
                                   int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, int64_t, int32_t)>(14, "YOA_SetTRFieldLong64", trId,
                                                                                       block, field, value, index);
}
int32_t IYOA::YOA_SetTRFieldDouble(const char* trId, const char* block, const char* field, double value,
                                   int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, double, int32_t)>(15, "YOA_SetTRFieldDouble", trId,
                                                                                      block, field, value, index);
}
int32_t IYOA::YOA_SetTRFieldFloat(const char* trId, const char* block, const char* field, float value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, float, int32_t)>(16, "YOA_SetTRFieldFloat", trId,
                                                                                     block, field, value, index);
}
int32_t IYOA::YOA_SetTRFieldWord(const char* trId, const char* block, const char* field, uint16_t value,
                                 int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, uint16_t, int32_t)>(17, "YOA_SetTRFieldWord", trId,
                                                                                        block, field, value, index);
}
int32_t IYOA::YOA_SetTRFieldByte(const char* trId, const char* block, const char* field, uint8_t value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, uint8_t, int32_t)>(18, "YOA_SetTRFieldByte", trId,
                                                                                       block, field, value, index);
}
int32_t IYOA::YOA_SetFieldString(const char* block, const char* field, const char* value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, int32_t)>(19, "YOA_SetFieldString", block, field,
                                                                              value, index);
}
int32_t IYOA::YOA_SetFieldLong(const char* block, const char* field, int32_t value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, int32_t, int32_t)>(20, "YOA_SetFieldLong", block, field, value,
                                                                          index);
}
int32_t IYOA::YOA_SetFieldLong64(const char* block, const char* field, int64_t value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, int64_t, int32_t)>(21, "YOA_SetFieldLong64", block, field, value,
                                                                          index);
}
int32_t IYOA::YOA_SetFieldDouble(const char* block, const char* field, double value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, double, int32_t)>(22, "YOA_SetFieldDouble", block, field, value,
                                                                         index);
}
int32_t IYOA::YOA_SetFieldFloat(const char* block, const char* field, float value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, float, int32_t)>(23, "YOA_SetFieldFloat", block, field, value,
                                                                        index);
}
int32_t IYOA::YOA_SetFieldWord(const char* block, const char* field, uint16_t value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, uint16_t, int32_t)>(24, "YOA_SetFieldWord", block, field, value,
                                                                           index);
}
int32_t IYOA::YOA_SetFieldByte(const char* block, const char* field, uint8_t value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, uint8_t, int32_t)>(25, "YOA_SetFieldByte", block, field, value,
                                                                          index);
}
int32_t IYOA::YOA_GetRowCount(const char* trId, const char* block) {
  return Forward<int32_t (*)(const char*, const char*)>(26, "YOA_GetRowCount", trId, block);
}
int32_t IYOA::YOA_GetRowCountByReqID(int32_t requestId, const char* block) {
  return Forward<int32_t (*)(int32_t, const char*)>(27, "YOA_GetRowCountByReqID", requestId, block);
}
int32_t IYOA::YOA_GetTRFieldAttr(const char* trId, const char* block, const char* field, int32_t* type,
                                 int32_t* length) {
  return Forward<int32_t (*)(const char*, const char*, const char*, int32_t*, int32_t*)>(28, "YOA_GetTRFieldAttr", trId,
                                                                                         block, field, type, length);
}
int32_t IYOA::YOA_GetTRFieldString(const char* trId, const char* block, const char* field, char* buffer, int32_t size,
                                   int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, char*, int32_t, int32_t)>(
      29, "YOA_GetTRFieldString", trId, block, field, buffer, size, index);
}
int32_t IYOA::YOA_GetTRFieldLong(const char* trId, const char* block, const char* field, int32_t* value,
                                 int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, int32_t*, int32_t)>(30, "YOA_GetTRFieldLong", trId,
                                                                                        block, field, value, index);
}
int32_t IYOA::YOA_GetTRFieldLong64(const char* trId, const char* block, const char* field, int64_t* value,
                                   int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, int64_t*, int32_t)>(
      31, "YOA_GetTRFieldLong64", trId, block, field, value, index);
}
int32_t IYOA::YOA_GetTRFieldDouble(const char* trId, const char* block, const char* field, double* value,
                                   int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, double*, int32_t)>(32, "YOA_GetTRFieldDouble", trId,
                                                                                       block, field, value, index);
}
int32_t IYOA::YOA_GetTRFieldFloat(const char* trId, const char* block, const char* field, float* value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, float*, int32_t)>(33, "YOA_GetTRFieldFloat", trId,
                                                                                      block, field, value, index);
}
int32_t IYOA::YOA_GetTRFieldWord(const char* trId, const char* block, const char* field, uint16_t* value,
                                 int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, uint16_t*, int32_t)>(34, "YOA_GetTRFieldWord", trId,
                                                                                         block, field, value, index);
}
int32_t IYOA::YOA_GetTRFieldByte(const char* trId, const char* block, const char* field, uint8_t* value,
                                 int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, const char*, uint8_t*, int32_t)>(35, "YOA_GetTRFieldByte", trId,
                                                                                        block, field, value, index);
}
int32_t IYOA::YOA_GetFieldAttr(const char* block, const char* field, int32_t* type, int32_t* length) {
  return Forward<int32_t (*)(const char*, const char*, int32_t*, int32_t*)>(36, "YOA_GetFieldAttr", block, field, type,
                                                                            length);
}
int32_t IYOA::YOA_GetFieldString(const char* block, const char* field, char* buffer, int32_t size, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, char*, int32_t, int32_t)>(37, "YOA_GetFieldString", block, field,
                                                                                 buffer, size, index);
}
int32_t IYOA::YOA_GetFieldStringByReqID(int32_t requestId, const char* block, const char* field, char* buffer,
                                        int32_t size, int32_t index) {
  return Forward<int32_t (*)(int32_t, const char*, const char*, char*, int32_t, int32_t)>(
      38, "YOA_GetFieldStringByReqID", requestId, block, field, buffer, size, index);
}
int32_t IYOA::YOA_GetFieldLong(const char* block, const char* field, int32_t* value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, int32_t*, int32_t)>(39, "YOA_GetFieldLong", block, field, value,
                                                                           index);
}
int32_t IYOA::YOA_GetFieldLong64(const char* block, const char* field, int64_t* value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, int64_t*, int32_t)>(40, "YOA_GetFieldLong64", block, field,
                                                                           value, index);
}
int32_t IYOA::YOA_GetFieldDouble(const char* block, const char* field, double* value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, double*, int32_t)>(41, "YOA_GetFieldDouble", block, field, value,
                                                                          index);
}
int32_t IYOA::YOA_GetFieldFloat(const char* block, const char* field, float* value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, float*, int32_t)>(42, "YOA_GetFieldFloat", block, field, value,
                                                                         index);
}
int32_t IYOA::YOA_GetFieldWord(const char* block, const char* field, uint16_t* value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, uint16_t*, int32_t)>(43, "YOA_GetFieldWord", block, field, value,
                                                                            index);
}
int32_t IYOA::YOA_GetFieldByte(const char* block, const char* field, uint8_t* value, int32_t index) {
  return Forward<int32_t (*)(const char*, const char*, uint8_t*, int32_t)>(44, "YOA_GetFieldByte", block, field, value,
                                                                           index);
}
int32_t IYOA::YOA_ReleaseData(int32_t requestId) {
  return Forward<int32_t (*)(int32_t)>(45, "YOA_ReleaseData", requestId);
}
int32_t IYOA::YOA_RegistAuto(HWND window, const char* autoId, const char* key) {
  return Forward<int32_t (*)(HWND, const char*, const char*)>(46, "YOA_RegistAuto", window, autoId, key);
}
int32_t IYOA::YOA_UnregistAuto(HWND window, const char* autoId) {
  return Forward<int32_t (*)(HWND, const char*)>(47, "YOA_UnregistAuto", window, autoId);
}
int32_t IYOA::YOA_UnregistAutoWithKey(HWND window, const char* autoId, const char* key) {
  return Forward<int32_t (*)(HWND, const char*, const char*)>(48, "YOA_UnregistAutoWithKey", window, autoId, key);
}
int32_t IYOA::YOA_UnregistAutoWithReqID(int32_t requestId) {
  return Forward<int32_t (*)(int32_t)>(49, "YOA_UnregistAutoWithReqID", requestId);
}
int32_t IYOA::YOA_UnregistAutoWithWindow(HWND window) {
  return Forward<int32_t (*)(HWND)>(50, "YOA_UnregistAutoWithWindow", window);
}
int32_t IYOA::YOA_GetAccountCount() { return Forward<int32_t (*)()>(51, "YOA_GetAccountCount"); }
int32_t IYOA::YOA_GetAccount(int32_t index, char* buffer, int32_t size) {
  return Forward<int32_t (*)(int32_t, char*, int32_t)>(52, "YOA_GetAccount", index, buffer, size);
}
int32_t IYOA::YOA_GetAccountInfo(int32_t infoType, const char* account, char* buffer, int32_t size) {
  return Forward<int32_t (*)(int32_t, const char*, char*, int32_t)>(53, "YOA_GetAccountInfo", infoType, account, buffer,
                                                                    size);
}
int32_t IYOA::YOA_GetLastError() { return Forward<int32_t (*)()>(55, "YOA_GetLastError"); }
int32_t IYOA::YOA_GetErrorMessage(int32_t code, char* buffer, int32_t size) {
  return Forward<int32_t (*)(int32_t, char*, int32_t)>(56, "YOA_GetErrorMessage", code, buffer, size);
}
int32_t IYOA::YOA_GetCodeCount(int32_t market) { return Forward<int32_t (*)(int32_t)>(57, "YOA_GetCodeCount", market); }
int32_t IYOA::YOA_GetCodeInfo(int32_t infoType, const char* code, char* buffer, int32_t size) {
  return Forward<int32_t (*)(int32_t, const char*, char*, int32_t)>(58, "YOA_GetCodeInfo", infoType, code, buffer,
                                                                    size);
}
int32_t IYOA::YOA_GetCodeInfoByIndex(int32_t market, int32_t index, int32_t infoType, char* buffer, int32_t size) {
  return Forward<int32_t (*)(int32_t, int32_t, int32_t, char*, int32_t)>(59, "YOA_GetCodeInfoByIndex", market, index,
                                                                         infoType, buffer, size);
}
int32_t IYOA::YOA_SetTimeout(int32_t milliseconds) {
  return Forward<int32_t (*)(int32_t)>(60, "YOA_SetTimeout", milliseconds);
}

// ---- field conversions

namespace {

// The bytes of a text of digits, up to the length or the first NUL.
std::string DigitsText(const void* value, size_t length) {
  const char* bytes = static_cast<const char*>(value);
  const size_t n = std::min(length, talvoro::kYoaFieldTextMax);
  return std::string(bytes, strnlen(bytes, n));
}

template <typename T>
T Raw(const void* value, size_t length) {
  T out{};
  std::memcpy(&out, value, std::min(length, sizeof out));
  return out;
}

// A binary value in the widest form of its kind; false for a text or an
// unknown type.
bool Binary(const void* value, int type, size_t length, int64_t* whole, double* real, bool* isReal) {
  *isReal = false;
  switch (type) {
    case talvoro::kYoaFieldLong:
      *whole = Raw<int32_t>(value, length);
      return true;
    case talvoro::kYoaFieldLong64:
      *whole = Raw<int64_t>(value, length);
      return true;
    case talvoro::kYoaFieldShort:
      *whole = Raw<int16_t>(value, length);
      return true;
    case talvoro::kYoaFieldWord:
      *whole = Raw<uint16_t>(value, length);
      return true;
    case talvoro::kYoaFieldByte:
      *whole = Raw<uint8_t>(value, length);
      return true;
    case talvoro::kYoaFieldDouble:
      *real = Raw<double>(value, length);
      *isReal = true;
      return true;
    case talvoro::kYoaFieldFloat:
      *real = Raw<float>(value, length);
      *isReal = true;
      return true;
    default:
      return false;
  }
}

int64_t WholeOf(const void* value, int type, size_t length) {
  if (!value) return 0;
  if (type == talvoro::kYoaFieldDigits) return std::atoll(DigitsText(value, length).c_str());
  int64_t whole = 0;
  double real = 0;
  bool isReal = false;
  if (!Binary(value, type, length, &whole, &real, &isReal)) return 0;
  return isReal ? static_cast<int64_t>(real) : whole;
}

double RealOf(const void* value, int type, size_t length) {
  if (!value) return 0;
  if (type == talvoro::kYoaFieldDigits) return std::atof(DigitsText(value, length).c_str());
  int64_t whole = 0;
  double real = 0;
  bool isReal = false;
  if (!Binary(value, type, length, &whole, &real, &isReal)) return 0;
  return isReal ? real : static_cast<double>(whole);
}

std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return n < 0 ? std::string() : std::string(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
}

}  // namespace

uint8_t YoaFieldToByte(const void* value, int type, size_t length) {
  return static_cast<uint8_t>(WholeOf(value, type, length));
}
int16_t YoaFieldToShort(const void* value, int type, size_t length) {
  return static_cast<int16_t>(WholeOf(value, type, length));
}
int32_t YoaFieldToLong(const void* value, int type, size_t length) {
  return static_cast<int32_t>(WholeOf(value, type, length));
}
int64_t YoaFieldToLong64(const void* value, int type, size_t length) { return WholeOf(value, type, length); }
float YoaFieldToFloat(const void* value, int type, size_t length) {
  return static_cast<float>(RealOf(value, type, length));
}
double YoaFieldToDouble(const void* value, int type, size_t length) { return RealOf(value, type, length); }

std::string YoaFieldToText(const void* value, int type, size_t length) {
  if (!value) return {};
  if (type == talvoro::kYoaFieldDigits) return DigitsText(value, length);
  int64_t whole = 0;
  double real = 0;
  bool isReal = false;
  if (!Binary(value, type, length, &whole, &real, &isReal)) return {};
  if (isReal) return Printed("%f", real);
  if (type == talvoro::kYoaFieldLong64) return Printed("%lld", static_cast<long long>(whole));
  return Printed("%d", static_cast<int>(whole));
}

std::string YoaFieldToText(const void* value, int type, size_t length, int decimals) {
  if (!value) return {};
  if (type < talvoro::kYoaFieldDigits || type > talvoro::kYoaFieldByte) return {};
  char format[16];
  std::snprintf(format, sizeof format, "%%.%df", std::clamp(decimals, 0, 30));
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, RealOf(value, type, length));
  return buffer;
}
