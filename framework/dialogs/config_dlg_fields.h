#pragma once
// The settings dialog's text items: which record field each one edits, how it
// is stored there and whether it is kept enciphered. The dialog keeps one
// buffer per entry (by its ConfigText number); the grid items are bound to
// the buffers, and the whole save writes them back through this table.
#include <cstddef>
#include <string>

#include "app_run_setting.h"
#include "platform/base/cstring.h"

enum class ConfigTextKind : unsigned char {
  kWideArray,   // WCHAR field[width], cut to width - 1
  kWideHeap,    // TCHAR*, heap
  kNarrowHeap,  // char*, heap (ANSI; cipher texts are base64)
};

struct ConfigTextField {
  size_t offset;
  int width;  // characters of a kWideArray field, else 0
  ConfigTextKind kind;
  bool cipher;  // shown deciphered, stored enciphered
  bool slash;   // a non-empty text ends with "/" when stored
};

// The text items, in the order of the field table (config_dlg_db.cpp).
enum ConfigText : int {
#define KV_CONFIG_TEXT(name, ...) CT_##name,
#include "config_dlg_texts.inc"
#undef KV_CONFIG_TEXT
  CT_COUNT
};

extern const ConfigTextField kConfigTextFields[CT_COUNT];

// Stores a text into its record field: fixed fields are cut to their width,
// heap texts replaced by a copy; `narrow` is the form of a narrow field.
void ConfigWriteTextField(app_run_setting_s* s, const ConfigTextField& f, const CString& wide,
                          const std::string& narrow);
