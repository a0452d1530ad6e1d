// A recording stand-in for wkhtmltox.so: every call is appended as one line
// to the file named by $WKHTMLTOX_STUB_LOG, with its arguments. A conversion
// reports progress 50, a phase change and a warning; $WKHTMLTOX_STUB_RESULT=0
// makes it fail (with an error report). A PDF conversion writes a small file
// to "out"; an image conversion offers "STUBPNG" as its output.
// Built twice: the second copy (STUB_INCOMPLETE) lacks wkhtmltoimage_get_output
// and wkhtmltopdf_destroy_global_settings.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "wkhtmltox.h"

struct wkhtmltopdf_global_settings {
  std::map<std::string, std::string> values;
};
struct wkhtmltopdf_object_settings {
  std::map<std::string, std::string> values;
};
struct wkhtmltopdf_converter {
  wkhtmltopdf_global_settings* global = nullptr;
  wkhtmltopdf_object_settings* object = nullptr;
  wkhtmltopdf_str_callback warning = nullptr, error = nullptr;
  wkhtmltopdf_void_callback phase = nullptr;
  wkhtmltopdf_int_callback progress = nullptr;
};
struct wkhtmltoimage_global_settings {
  std::map<std::string, std::string> values;
};
struct wkhtmltoimage_converter {
  wkhtmltoimage_global_settings* global = nullptr;
  wkhtmltoimage_str_callback warning = nullptr, error = nullptr;
  wkhtmltoimage_void_callback phase = nullptr;
  wkhtmltoimage_int_callback progress = nullptr;
};

namespace {

void Log(const std::string& line) {
  const char* path = std::getenv("WKHTMLTOX_STUB_LOG");
  if (!path || !*path) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::string Text(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }

bool Succeeds() {
  const char* r = std::getenv("WKHTMLTOX_STUB_RESULT");
  return !(r && std::string(r) == "0");
}

}  // namespace

extern "C" {

int wkhtmltopdf_init(int g) {
  Log("wkhtmltopdf_init(" + std::to_string(g) + ")");
  return 1;
}
int wkhtmltopdf_deinit(void) {
  Log("wkhtmltopdf_deinit()");
  return 1;
}
wkhtmltopdf_global_settings* wkhtmltopdf_create_global_settings(void) {
  Log("wkhtmltopdf_create_global_settings()");
  return new wkhtmltopdf_global_settings;
}
#ifndef STUB_INCOMPLETE
void wkhtmltopdf_destroy_global_settings(wkhtmltopdf_global_settings* s) {
  Log("wkhtmltopdf_destroy_global_settings()");
  delete s;
}
#endif
wkhtmltopdf_object_settings* wkhtmltopdf_create_object_settings(void) {
  Log("wkhtmltopdf_create_object_settings()");
  return new wkhtmltopdf_object_settings;
}
int wkhtmltopdf_set_global_setting(wkhtmltopdf_global_settings* s, const char* name, const char* value) {
  Log("wkhtmltopdf_set_global_setting(" + Text(name) + ", " + Text(value) + ")");
  s->values[name] = value;
  return 1;
}
int wkhtmltopdf_set_object_setting(wkhtmltopdf_object_settings* s, const char* name, const char* value) {
  Log("wkhtmltopdf_set_object_setting(" + Text(name) + ", " + Text(value) + ")");
  s->values[name] = value;
  return 1;
}
wkhtmltopdf_converter* wkhtmltopdf_create_converter(wkhtmltopdf_global_settings* s) {
  Log("wkhtmltopdf_create_converter()");
  auto* c = new wkhtmltopdf_converter;
  c->global = s;
  return c;
}
void wkhtmltopdf_destroy_converter(wkhtmltopdf_converter* c) {
  Log("wkhtmltopdf_destroy_converter()");
  delete c->global;
  delete c->object;
  delete c;
}
void wkhtmltopdf_set_warning_callback(wkhtmltopdf_converter* c, wkhtmltopdf_str_callback cb) {
  Log(std::string("wkhtmltopdf_set_warning_callback(") + (cb ? "cb" : "null") + ")");
  c->warning = cb;
}
void wkhtmltopdf_set_error_callback(wkhtmltopdf_converter* c, wkhtmltopdf_str_callback cb) {
  Log(std::string("wkhtmltopdf_set_error_callback(") + (cb ? "cb" : "null") + ")");
  c->error = cb;
}
void wkhtmltopdf_set_phase_changed_callback(wkhtmltopdf_converter* c, wkhtmltopdf_void_callback cb) {
  Log(std::string("wkhtmltopdf_set_phase_changed_callback(") + (cb ? "cb" : "null") + ")");
  c->phase = cb;
}
void wkhtmltopdf_set_progress_changed_callback(wkhtmltopdf_converter* c, wkhtmltopdf_int_callback cb) {
  Log(std::string("wkhtmltopdf_set_progress_changed_callback(") + (cb ? "cb" : "null") + ")");
  c->progress = cb;
}
void wkhtmltopdf_add_object(wkhtmltopdf_converter* c, wkhtmltopdf_object_settings* s, const char* data) {
  Log("wkhtmltopdf_add_object(" + Text(data) + ")");
  c->object = s;
}
int wkhtmltopdf_convert(wkhtmltopdf_converter* c) {
  Log("wkhtmltopdf_convert()");
  if (c->progress) c->progress(c, 50);
  if (c->phase) c->phase(c);
  if (c->warning) c->warning(c, "stub warning");
  if (!Succeeds()) {
    if (c->error) c->error(c, "stub error");
    return 0;
  }
  const std::string out = c->global->values["out"];
  if (FILE* f = std::fopen(out.c_str(), "wb")) {
    std::fputs("%PDF-1.4 stub\n", f);
    std::fclose(f);
  }
  return 1;
}

int wkhtmltoimage_init(int g) {
  Log("wkhtmltoimage_init(" + std::to_string(g) + ")");
  return 1;
}
int wkhtmltoimage_deinit(void) {
  Log("wkhtmltoimage_deinit()");
  return 1;
}
wkhtmltoimage_global_settings* wkhtmltoimage_create_global_settings(void) {
  Log("wkhtmltoimage_create_global_settings()");
  return new wkhtmltoimage_global_settings;
}
int wkhtmltoimage_set_global_setting(wkhtmltoimage_global_settings* s, const char* name, const char* value) {
  Log("wkhtmltoimage_set_global_setting(" + Text(name) + ", " + Text(value) + ")");
  s->values[name] = value;
  return 1;
}
wkhtmltoimage_converter* wkhtmltoimage_create_converter(wkhtmltoimage_global_settings* s, const char* data) {
  Log("wkhtmltoimage_create_converter(" + Text(data) + ")");
  auto* c = new wkhtmltoimage_converter;
  c->global = s;
  return c;
}
void wkhtmltoimage_destroy_converter(wkhtmltoimage_converter* c) {
  Log("wkhtmltoimage_destroy_converter()");
  delete c->global;
  delete c;
}
void wkhtmltoimage_set_warning_callback(wkhtmltoimage_converter* c, wkhtmltoimage_str_callback cb) {
  Log(std::string("wkhtmltoimage_set_warning_callback(") + (cb ? "cb" : "null") + ")");
  c->warning = cb;
}
void wkhtmltoimage_set_error_callback(wkhtmltoimage_converter* c, wkhtmltoimage_str_callback cb) {
  Log(std::string("wkhtmltoimage_set_error_callback(") + (cb ? "cb" : "null") + ")");
  c->error = cb;
}
void wkhtmltoimage_set_phase_changed_callback(wkhtmltoimage_converter* c, wkhtmltoimage_void_callback cb) {
  Log(std::string("wkhtmltoimage_set_phase_changed_callback(") + (cb ? "cb" : "null") + ")");
  c->phase = cb;
}
void wkhtmltoimage_set_progress_changed_callback(wkhtmltoimage_converter* c, wkhtmltoimage_int_callback cb) {
  Log(std::string("wkhtmltoimage_set_progress_changed_callback(") + (cb ? "cb" : "null") + ")");
  c->progress = cb;
}
int wkhtmltoimage_convert(wkhtmltoimage_converter* c) {
  Log("wkhtmltoimage_convert()");
  if (c->progress) c->progress(c, 50);
  if (c->phase) c->phase(c);
  if (c->warning) c->warning(c, "stub warning");
  if (!Succeeds()) {
    if (c->error) c->error(c, "stub error");
    return 0;
  }
  return 1;
}
#ifndef STUB_INCOMPLETE
long wkhtmltoimage_get_output(wkhtmltoimage_converter*, const unsigned char** data) {
  static const unsigned char kImage[] = {'S', 'T', 'U', 'B', 'P', 'N', 'G'};
  Log("wkhtmltoimage_get_output()");
  *data = kImage;
  return static_cast<long>(sizeof kImage);
}
#endif

}  // extern "C"
