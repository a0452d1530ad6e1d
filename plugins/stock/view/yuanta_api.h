#pragma once
// IYOA: the bridge to the Yuanta broker's trading library "YuantaAPI.dll".
// The library is loaded by path and each YOA_ function is bound by its name
// the first time it is used; every forwarding operation hands its arguments
// on unchanged and returns the library's result, or one of the bridge's own:
//   kYoaNotLoadable (11)  the library could not be loaded (YOA_Initial)
//   kYoaMissing     (12)  the library has no function of that name
//   kYoaNotLoaded   (13)  no library is loaded
//   kYoaDone      (1000)  a function without a result of its own was called;
//                         also YOA_Initial while the library is loaded
// The free functions at the end turn a raw field value of the library (bytes,
// their length and the field's attribute type) into numbers and texts.
// Window-free; no view creates an IYOA yet.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/types.h"
#include "platform/sys/module.h"

namespace talvoro {

constexpr int32_t kYoaNotLoadable = 11;
constexpr int32_t kYoaMissing = 12;
constexpr int32_t kYoaNotLoaded = 13;
constexpr int32_t kYoaDone = 1000;
// The library's file name.
constexpr char16_t kYoaLibraryName[] = u"YuantaAPI.dll";

// Attribute types of a field value.
enum YoaFieldType : int {
  kYoaFieldDigits = 0,  // a narrow text of digits
  kYoaFieldLong = 1,    // signed 32-bit
  kYoaFieldLong64 = 2,  // signed 64-bit
  kYoaFieldDouble = 3,
  kYoaFieldFloat = 4,
  kYoaFieldShort = 5,  // signed 16-bit
  kYoaFieldWord = 6,   // unsigned 16-bit
  kYoaFieldByte = 7,
};
// The longest raw text a field gives as text.
constexpr size_t kYoaFieldTextMax = 8192;

}  // namespace talvoro

class IYOAMethod {
 public:
  virtual ~IYOAMethod() = default;
};

class IYOA : public IYOAMethod {
 public:
  IYOA() = default;
  ~IYOA() override;
  IYOA(const IYOA&) = delete;
  IYOA& operator=(const IYOA&) = delete;

  // Loads "<folder>YuantaAPI.dll" (folder with its trailing separator); a
  // null or empty folder means the program folder, never the library search
  // path or the current folder. 1 when loaded (or already loaded), else 0.
  int Load(const char16_t* folder);
  bool IsLoaded() const { return m_hModule != nullptr; }
  int32_t InitialValue() const { return m_nInitialValue; }
  const std::u16string& InitialFolder() const { return m_strInitialFolder; }

  int32_t YOA_Initial(const char16_t* server, int32_t value, const char16_t* folder, int32_t option, int32_t spare);
  int32_t YOA_UnInitial();
  int32_t YOA_SetHWnd(HWND window);
  int32_t YOA_SetConfig(const char* key, const char* value);
  int32_t YOA_IsConnect();
  int32_t YOA_DisConnect();
  int32_t YOA_Login(HWND window, const char* id, const char* password, const char* certPassword);
  int32_t YOA_Logout(HWND window);
  int32_t YOA_Request(HWND window, const char* trId, int32_t releaseData, int32_t requestId);
  int32_t YOA_RequestData(HWND window, const char* trId, const char* data, int32_t length);
  int32_t YOA_Reset(const char* trId);
  int32_t YOA_SetTRInfo(const char* trId, const char* block);
  int32_t YOA_SetTRFieldString(const char* trId, const char* block, const char* field, const char* value,
                               int32_t index);
  int32_t YOA_SetTRFieldLong(const char* trId, const char* block, const char* field, int32_t value, int32_t index);
  int32_t YOA_SetTRFieldLong64(const char* trId, const char* block, const char* field, int64_t value, int32_t index);
  int32_t YOA_SetTRFieldDouble(const char* trId, const char* block, const char* field, double value, int32_t index);
  int32_t YOA_SetTRFieldFloat(const char* trId, const char* block, const char* field, float value, int32_t index);
  int32_t YOA_SetTRFieldWord(const char* trId, const char* block, const char* field, uint16_t value, int32_t index);
  int32_t YOA_SetTRFieldByte(const char* trId, const char* block, const char* field, uint8_t value, int32_t index);
  int32_t YOA_SetFieldString(const char* block, const char* field, const char* value, int32_t index);
  int32_t YOA_SetFieldLong(const char* block, const char* field, int32_t value, int32_t index);
  int32_t YOA_SetFieldLong64(const char* block, const char* field, int64_t value, int32_t index);
  int32_t YOA_SetFieldDouble(const char* block, const char* field, double value, int32_t index);
  int32_t YOA_SetFieldFloat(const char* block, const char* field, float value, int32_t index);
  int32_t YOA_SetFieldWord(const char* block, const char* field, uint16_t value, int32_t index);
  int32_t YOA_SetFieldByte(const char* block, const char* field, uint8_t value, int32_t index);
  int32_t YOA_GetRowCount(const char* trId, const char* block);
  int32_t YOA_GetRowCountByReqID(int32_t requestId, const char* block);
  int32_t YOA_GetTRFieldAttr(const char* trId, const char* block, const char* field, int32_t* type, int32_t* length);
  int32_t YOA_GetTRFieldString(const char* trId, const char* block, const char* field, char* buffer, int32_t size,
                               int32_t index);
  int32_t YOA_GetTRFieldLong(const char* trId, const char* block, const char* field, int32_t* value, int32_t index);
  int32_t YOA_GetTRFieldLong64(const char* trId, const char* block, const char* field, int64_t* value, int32_t index);
  int32_t YOA_GetTRFieldDouble(const char* trId, const char* block, const char* field, double* value, int32_t index);
  int32_t YOA_GetTRFieldFloat(const char* trId, const char* block, const char* field, float* value, int32_t index);
  int32_t YOA_GetTRFieldWord(const char* trId, const char* block, const char* field, uint16_t* value, int32_t index);
  int32_t YOA_GetTRFieldByte(const char* trId, const char* block, const char* field, uint8_t* value, int32_t index);
  int32_t YOA_GetFieldAttr(const char* block, const char* field, int32_t* type, int32_t* length);
  int32_t YOA_GetFieldString(const char* block, const char* field, char* buffer, int32_t size, int32_t index);
  int32_t YOA_GetFieldStringByReqID(int32_t requestId, const char* block, const char* field, char* buffer, int32_t size,
                                    int32_t index);
  int32_t YOA_GetFieldLong(const char* block, const char* field, int32_t* value, int32_t index);
  int32_t YOA_GetFieldLong64(const char* block, const char* field, int64_t* value, int32_t index);
  int32_t YOA_GetFieldDouble(const char* block, const char* field, double* value, int32_t index);
  int32_t YOA_GetFieldFloat(const char* block, const char* field, float* value, int32_t index);
  int32_t YOA_GetFieldWord(const char* block, const char* field, uint16_t* value, int32_t index);
  int32_t YOA_GetFieldByte(const char* block, const char* field, uint8_t* value, int32_t index);
  int32_t YOA_ReleaseData(int32_t requestId);
  int32_t YOA_RegistAuto(HWND window, const char* autoId, const char* key);
  int32_t YOA_UnregistAuto(HWND window, const char* autoId);
  int32_t YOA_UnregistAutoWithKey(HWND window, const char* autoId, const char* key);
  int32_t YOA_UnregistAutoWithReqID(int32_t requestId);
  int32_t YOA_UnregistAutoWithWindow(HWND window);
  int32_t YOA_GetAccountCount();
  int32_t YOA_GetAccount(int32_t index, char* buffer, int32_t size);
  int32_t YOA_GetAccountInfo(int32_t infoType, const char* account, char* buffer, int32_t size);
  // The library's function gives no result: kYoaDone after the call.
  int32_t YOA_GetServerName(char* buffer, int32_t size);
  int32_t YOA_GetLastError();
  int32_t YOA_GetErrorMessage(int32_t code, char* buffer, int32_t size);
  int32_t YOA_GetCodeCount(int32_t market);
  int32_t YOA_GetCodeInfo(int32_t infoType, const char* code, char* buffer, int32_t size);
  int32_t YOA_GetCodeInfoByIndex(int32_t market, int32_t index, int32_t infoType, char* buffer, int32_t size);
  int32_t YOA_SetTimeout(int32_t milliseconds);

  static constexpr int kFunctionCount = 61;

 private:
  // The cached entry point of function `slot` (bound by `name` on first
  // use); null when the library lacks it.
  FARPROC Bind(int slot, const char* name);
  template <typename Fn, typename... Args>
  int32_t Forward(int slot, const char* name, Args... args);
  void Unload();

  HMODULE m_hModule = nullptr;
  int32_t m_nInitialValue = 0;
  std::u16string m_strInitialFolder;
  FARPROC m_procs[kFunctionCount] = {};
};

// Field conversions: `value` points at `length` raw bytes of attribute type
// `type` (talvoro::YoaFieldType). A text of digits is read up to its length
// (or its first NUL); a binary value takes at most as many bytes as its type
// holds, the rest of the value zero. Unknown types and null values give 0.
uint8_t YoaFieldToByte(const void* value, int type, size_t length);
int16_t YoaFieldToShort(const void* value, int type, size_t length);
int32_t YoaFieldToLong(const void* value, int type, size_t length);
int64_t YoaFieldToLong64(const void* value, int type, size_t length);
float YoaFieldToFloat(const void* value, int type, size_t length);
double YoaFieldToDouble(const void* value, int type, size_t length);
// A text of digits as it stands (at most kYoaFieldTextMax bytes); whole
// numbers "%d" (64-bit "%lld"), reals "%f".
std::string YoaFieldToText(const void* value, int type, size_t length);
// The value as a real number written with `decimals` decimals ("%.<n>f",
// n limited to 0..30).
std::string YoaFieldToText(const void* value, int type, size_t length, int decimals);
