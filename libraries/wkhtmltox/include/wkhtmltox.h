#pragma once
// wkhtmltox: HTML to PDF and HTML to image conversion, a shared library with
// the C interface of the wkhtmltox project (wkhtmltopdf_* and
// wkhtmltoimage_*). Ours renders with Qt WebEngine and links Qt only.
//
// Use: init, create global settings and set them, (PDF: create object
// settings, set them, create the converter, add the object with optional HTML
// data; image: create the converter with the settings and optional HTML data),
// register callbacks, convert, read the output, destroy the converter
// (which frees every settings object handed to it), deinit.
//
// Threads and the event loop. Every call runs on the thread of the process's
// QApplication, which must have been made with Qt::AA_ShareOpenGLContexts set
// (the engine needs it; conversions fail otherwise); init makes one when the
// process has none (kept for the life of the process). convert runs a local event loop until the page has loaded and
// was rendered, bounded by the "load.timeout" setting (milliseconds; default
// $WKHTMLTOX_LOAD_TIMEOUT_MS, else 30000): a page that never loads fails the conversion, it never hangs.
//
// Texts handed to the library (settings values and HTML data) are 8-bit text
// in the process's ANSI code set: $KORVATH_ANSI_CODEPAGE when set, else CP949
// (the same rule as the rest of the system). "utf-8" there passes UTF-8 through.
//
// PDF global settings: "out" (file written; empty or "-": memory only),
//   "size.paperSize" (A3, A4, A5, B4, B5, Letter, Legal, Tabloid; default A4),
//   "size.width"/"size.height" (with a unit, they win over the paper size),
//   "orientation" (Portrait, Landscape), "margin.top", "margin.bottom",
//   "margin.left", "margin.right" (a number with mm, cm, in, pt or px; a bare
//   number is millimetres; default 10mm each), "load.timeout".
// PDF object settings: "page" (URL or path of the page; with HTML data its
//   base address; "about:blank" or empty with data: the current folder, so
//   that file pictures load), "web.background" (true/false, default true),
//   "load.timeout".
// Image global settings: "in" (URL or path; with data the base address as
//   "page" above), "out", "fmt" (png, jpg, jpeg, bmp; default png),
//   "screenWidth" (pixels, default 1024), "screenHeight" (pixels; default:
//   the height of the whole page, at most 16384), "quality" (0-100, JPEG;
//   default 94), "crop.left", "crop.top", "crop.width", "crop.height",
//   "load.timeout".
// Setting an unknown name returns 0 and changes nothing.
//
// Callbacks: progress 0-100 while loading and rendering, the phase on each
// change (phases: 0 loading, 1 rendering, 2 done), an error text for what
// fails the conversion (load failure, time-out, write failure), a warning
// text for each script error the page reports.
#ifdef __cplusplus
extern "C" {
#endif

#define WKHTMLTOX_API __attribute__((visibility("default")))

typedef struct wkhtmltopdf_global_settings wkhtmltopdf_global_settings;
typedef struct wkhtmltopdf_object_settings wkhtmltopdf_object_settings;
typedef struct wkhtmltopdf_converter wkhtmltopdf_converter;
typedef struct wkhtmltoimage_global_settings wkhtmltoimage_global_settings;
typedef struct wkhtmltoimage_converter wkhtmltoimage_converter;

typedef void (*wkhtmltopdf_str_callback)(wkhtmltopdf_converter* converter, const char* text);
typedef void (*wkhtmltopdf_int_callback)(wkhtmltopdf_converter* converter, const int value);
typedef void (*wkhtmltopdf_void_callback)(wkhtmltopdf_converter* converter);
typedef void (*wkhtmltoimage_str_callback)(wkhtmltoimage_converter* converter, const char* text);
typedef void (*wkhtmltoimage_int_callback)(wkhtmltoimage_converter* converter, const int value);
typedef void (*wkhtmltoimage_void_callback)(wkhtmltoimage_converter* converter);

// 1 when the library can run on this thread (and made the application if
// there was none), 0 otherwise. useGraphics is accepted and not needed.
WKHTMLTOX_API int wkhtmltopdf_init(int useGraphics);
WKHTMLTOX_API int wkhtmltopdf_deinit(void);
WKHTMLTOX_API const char* wkhtmltopdf_version(void);
WKHTMLTOX_API wkhtmltopdf_global_settings* wkhtmltopdf_create_global_settings(void);
WKHTMLTOX_API void wkhtmltopdf_destroy_global_settings(wkhtmltopdf_global_settings* settings);
WKHTMLTOX_API wkhtmltopdf_object_settings* wkhtmltopdf_create_object_settings(void);
WKHTMLTOX_API void wkhtmltopdf_destroy_object_settings(wkhtmltopdf_object_settings* settings);
// 1 when the name is known (the value is kept), 0 otherwise.
WKHTMLTOX_API int wkhtmltopdf_set_global_setting(wkhtmltopdf_global_settings* settings, const char* name,
                                                 const char* value);
WKHTMLTOX_API int wkhtmltopdf_set_object_setting(wkhtmltopdf_object_settings* settings, const char* name,
                                                 const char* value);
// Takes the settings over (destroy_converter frees them); null for null settings.
WKHTMLTOX_API wkhtmltopdf_converter* wkhtmltopdf_create_converter(wkhtmltopdf_global_settings* settings);
WKHTMLTOX_API void wkhtmltopdf_destroy_converter(wkhtmltopdf_converter* converter);
WKHTMLTOX_API void wkhtmltopdf_set_warning_callback(wkhtmltopdf_converter* converter, wkhtmltopdf_str_callback cb);
WKHTMLTOX_API void wkhtmltopdf_set_error_callback(wkhtmltopdf_converter* converter, wkhtmltopdf_str_callback cb);
WKHTMLTOX_API void wkhtmltopdf_set_phase_changed_callback(wkhtmltopdf_converter* converter,
                                                          wkhtmltopdf_void_callback cb);
WKHTMLTOX_API void wkhtmltopdf_set_progress_changed_callback(wkhtmltopdf_converter* converter,
                                                             wkhtmltopdf_int_callback cb);
WKHTMLTOX_API void wkhtmltopdf_set_finished_callback(wkhtmltopdf_converter* converter, wkhtmltopdf_int_callback cb);
// Takes the object settings over. data: HTML text of the page, or null to load "page".
// One object per converter: a second one makes convert fail with an error.
WKHTMLTOX_API void wkhtmltopdf_add_object(wkhtmltopdf_converter* converter, wkhtmltopdf_object_settings* settings,
                                          const char* data);
// 1 on success, 0 on failure.
WKHTMLTOX_API int wkhtmltopdf_convert(wkhtmltopdf_converter* converter);
WKHTMLTOX_API int wkhtmltopdf_current_phase(wkhtmltopdf_converter* converter);
WKHTMLTOX_API int wkhtmltopdf_phase_count(wkhtmltopdf_converter* converter);
WKHTMLTOX_API const char* wkhtmltopdf_phase_description(wkhtmltopdf_converter* converter, int phase);
// The bytes of the last successful conversion, owned by the converter; 0 and null when none.
WKHTMLTOX_API long wkhtmltopdf_get_output(wkhtmltopdf_converter* converter, const unsigned char** data);

WKHTMLTOX_API int wkhtmltoimage_init(int useGraphics);
WKHTMLTOX_API int wkhtmltoimage_deinit(void);
WKHTMLTOX_API const char* wkhtmltoimage_version(void);
WKHTMLTOX_API wkhtmltoimage_global_settings* wkhtmltoimage_create_global_settings(void);
WKHTMLTOX_API void wkhtmltoimage_destroy_global_settings(wkhtmltoimage_global_settings* settings);
WKHTMLTOX_API int wkhtmltoimage_set_global_setting(wkhtmltoimage_global_settings* settings, const char* name,
                                                   const char* value);
// Takes the settings over; data: HTML text of the page, or null to load "in".
WKHTMLTOX_API wkhtmltoimage_converter* wkhtmltoimage_create_converter(wkhtmltoimage_global_settings* settings,
                                                                      const char* data);
WKHTMLTOX_API void wkhtmltoimage_destroy_converter(wkhtmltoimage_converter* converter);
WKHTMLTOX_API void wkhtmltoimage_set_warning_callback(wkhtmltoimage_converter* converter,
                                                      wkhtmltoimage_str_callback cb);
WKHTMLTOX_API void wkhtmltoimage_set_error_callback(wkhtmltoimage_converter* converter, wkhtmltoimage_str_callback cb);
WKHTMLTOX_API void wkhtmltoimage_set_phase_changed_callback(wkhtmltoimage_converter* converter,
                                                            wkhtmltoimage_void_callback cb);
WKHTMLTOX_API void wkhtmltoimage_set_progress_changed_callback(wkhtmltoimage_converter* converter,
                                                               wkhtmltoimage_int_callback cb);
WKHTMLTOX_API void wkhtmltoimage_set_finished_callback(wkhtmltoimage_converter* converter,
                                                       wkhtmltoimage_int_callback cb);
WKHTMLTOX_API int wkhtmltoimage_convert(wkhtmltoimage_converter* converter);
WKHTMLTOX_API int wkhtmltoimage_current_phase(wkhtmltoimage_converter* converter);
WKHTMLTOX_API int wkhtmltoimage_phase_count(wkhtmltoimage_converter* converter);
WKHTMLTOX_API const char* wkhtmltoimage_phase_description(wkhtmltoimage_converter* converter, int phase);
WKHTMLTOX_API long wkhtmltoimage_get_output(wkhtmltoimage_converter* converter, const unsigned char** data);

#ifdef __cplusplus
}
#endif
