#pragma once
// CxImageView: the canvas of the UI resource editor. A scroll view (window
// class "CXIMAGE_VIEW") that shows an image (a loaded picture, or the
// background of a layout with its control overlay) and, over it, the controls
// of the current group of the layout model (ui_layout_model.h, which it is).
//
// Coordinates. Image coordinates are pixels of the unzoomed image. A client
// point (x, y) is (x + scroll x) / zoom, (y + scroll y) / zoom in the image
// (truncated; in stretch mode also scaled by image size / client size). The
// tracker rectangle is kept in zoomed document coordinates (image
// coordinates times the zoom, the scroll position not taken off); the
// selection rectangle `selection_rect` is the same in image coordinates.
//
// Painting goes through OnDraw (the screen, print preview and printing): the
// hatch pattern, then the layout view (the image with the outline of the
// current group's controls, their images, texts and label fields) or, with
// the simulate mode or the background on top, the simulate view (the
// controls' own images, the pressed one with its pressed image); both are
// painted at image scale into a memory bitmap and copied to the view at the
// zoom; the tracker, its label, the optimised rectangle and the centre mark
// come on top.
//
// Mouse and keys. In select mode (mouse mode 4) a click on a control selects
// it (SetTrackerPos) and tells the owner through the tracker callback (code
// 1); in editing mode (SetUICtrlEditing) the tracker can be dragged, resized
// or drawn anew with a rubber band, and the arrow keys move it by one pixel.
// Mouse modes 0 and 1 pan the image; in the simulate view a press marks the
// control under the mouse as pressed until the mouse leaves it. Ctrl and the
// wheel zoom in steps of 10 percent (callback code 2). Tracking runs from the
// button press to the release with the mouse captured (no loop of its own).
//
// Callbacks (results not used): the tracker callback gets (context, code,
// control, hit, zoom, left, top, right, bottom); the log callback gets
// (context, text, length, null, 0, 0), for the size warnings of the layout
// view. Nothing is reported without them.
//
// There is no undo: SubmitUndo does nothing.
#include <map>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/formview.h"
#include "platform/ui/geometry.h"
#include "platform/ui/tracker.h"
#include "ui_layout_model.h"
#include "window_helpers.h"  // StartEnd_t

class CxImage;
class TiXmlElement;
namespace platform::workbook {
class Sheet;
}

// One control row of the older sheet layout, as ParseUIDataRowInExcel reads it
// (cells by 0-based column of the row).
struct UIDataRowValues {
  CString title;         // column 4
  CString caption;       // column 5
  CString type_name;     // column 6
  CString ctrl_id_text;  // column 7; when empty, the variable name without a leading 'm' and then '_'
  CString var_name;      // column 8
  UINT flags = UI_FLAG_VISIBLE;  // column 9: UI_FLAG_* words
  POINT pos{0, 0};       // column 10: x ',' y
  SIZE size{0, 0};       // column 11: width 'x' height
  CString image_path;    // column 12, as written in the cell
  int numbers[2] = {0, 0};  // column 13: two numbers separated by ';'
  CString text;          // column 16
  int number = 0;        // column 17: the text read as a decimal, or the cell's number
  CString extra[7];      // columns 18..24, one text each
  int image_count = 0;   // image files found for the path
  UINT image_mask = 0;   // their state mask (1 n, 2 p, ... ; 256/512 for numbered files)
};

// Tracker notification: code 1 the selection was set by the mouse or moved by
// MoveTracker, code 2 the zoom was changed by the wheel.
using CxTrackerNotiCallback = int (*)(void* context, unsigned code, ui_res_info_s* ctrl, int hit, double zoom,
                                      int left, int top, int right, int bottom);
// Log line: (context, text, length in characters, null, 0, 0).
using CxLogMsgCallback = int (*)(void* context, const TCHAR* text, int length, const TCHAR* extra, int a, int b);

#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN 0xE101
#endif

// The registered window class of the canvas.
#define CXIMAGE_VIEW_CLASS u"CXIMAGE_VIEW"

class BRENNIC_API CxImageView : public CScrollView, public CxUILayoutModel {
  DECLARE_DYNCREATE(CxImageView)

 public:
  CxImageView();
  ~CxImageView() override;  // ClearAll

  // Everything released: the GDI objects, the font map, the images and
  // bitmaps, the model (CxUILayoutModel::ClearAll). Also on window destruction.
  void ClearAll() override;
  // The model's packages freed; the background record and the shown
  // background image and bitmap released.
  void ClearUICtrlImagesAll() override;

  // ================= drawing, zoom and scrolling =================
  void OnDraw(CDC* dc) override;
  BOOL OnEraseBkgnd(HDC dc) override;  // no erase: 1
  void OnInitialUpdate() override;     // reads dpi_y, makes view_font once
  // Scroll sizes = the displayed image's size times the zoom, then the base update.
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  // The class "CXIMAGE_VIEW", registered when missing (redraw styles, no
  // icon or cursor, button-face background); a failed registration throws
  // a CResourceException*.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // A thumb track takes the bar's 32-bit track position.
  BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;  // one page
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override {}
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override {}
  void OnFileOpen() {}
  LRESULT OnNewImage(WPARAM, LPARAM) { return 0; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

  // zoom_factor = zoom; the optimised rectangle and the tracker follow (the
  // nine-patch padding for a nine-patch image, else the selection); scroll
  // sizes = the composed background's size times the zoom.
  void SetZoomFactor(double zoom, BOOL redraw = TRUE);
  // 0.5, 0.75, 1, 1.5, 2, then doubling up to 16; and back down to 0.0625.
  void OnViewZoomin();
  void OnViewZoomout();
  // With Ctrl: the zoom in whole percent, 10 a step, within 10..500.
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  // Ignored outside 0.1..5; the tracker becomes the selection times the scale.
  void SetScale(double scale, BOOL redraw = TRUE);
  void SetScaleFactor(double scale, BOOL redraw = TRUE);
  double GetZoomFactor() const { return zoom_factor; }
  double GetScaleFactor() const { return scale_factor; }
  int GetSmoothMode() const { return smooth_mode; }
  int GetStretchMode() const { return stretch_mode; }
  void SetSimulateMode(int mode) { simulate_mode = mode; }
  int GetSimulateMode() const { return simulate_mode; }
  int ToggleSimulateMode(BOOL redraw = TRUE);
  void SetBgToTop(int on, BOOL redraw = TRUE);
  void ShowCtrlsLayout(int on, BOOL redraw = TRUE);
  void ShowOptimizedRect(int on, BOOL redraw = TRUE);
  void SetDrawRatioMode(int mode, BOOL redraw = TRUE);
  // Mode -1 keeps the current mode.
  void ShowCenterPosMark(int mode, BOOL redraw = TRUE);
  void SetCenterPos(int x, int y, BOOL redraw = TRUE, int mode = -1);
  void SetCenterPos(POINT pt, BOOL redraw = TRUE, int mode = -1) { SetCenterPos(pt.x, pt.y, redraw, mode); }
  // `on` -1 keeps the current switch.
  void SetCenterOffset(int x, int y, BOOL redraw = TRUE, int on = -1);
  // Null empties it.
  void SetOptimizedRect(const RECT* rect, BOOL redraw = TRUE);
  void ClearFontBySize(int pointSize);
  void ClearFontsAll();
  // A client point to image coordinates against `image` (the displayed image when null).
  void GetImageXY(CxImage* image, long* x, long* y) const;
  // The nine-patch inner image for a nine-patch, else the main image.
  CxImage* GetImage() const;
  // Nothing is written without an image or for a null pointer.
  void GetImageSize(int* width, int* height) const;
  TCHAR GetStateLetter() const { return state_letter; }
  void SetStateLetter(TCHAR letter) { state_letter = letter; }
  // The display switches as last set (the editor's check boxes set them).
  int GetBgToTop() const { return bg_to_top; }
  int GetShowCtrlsLayout() const { return show_ctrls_layout; }
  int GetShowOptimizedRect() const { return show_optimized_rect; }
  int GetDrawRatioMode() const { return draw_ratio_mode; }

  // ================= tracker, mouse and keyboard =================
  void SetTrackerNotiCallback(void* context, CxTrackerNotiCallback fn) {
    noti_ctx = context;
    noti_fn = fn;
  }
  void SetLogMsgCallback(void* context, CxLogMsgCallback fn) {
    log_ctx = context;
    log_fn = fn;
  }
  void SetUICtrlEditing(int on) { ui_ctrl_editing = on; }
  int GetUICtrlEditing() const { return ui_ctrl_editing; }
  int GetMouseMode() const { return mouse_mode; }
  void SetMouseMode(int mode) { mouse_mode = mode; }
  // tracker_label = the label (at most 99 characters), cur_ctrl = the
  // control, selection_rect = (x, y, x + cx, y + cy), tracker = that times the zoom.
  void SetTrackerPos(ui_res_info_s* ctrl, const TCHAR* label, int x, int y, int cx, int cy, BOOL redraw = TRUE);
  void SetTrackerPos(ui_res_info_s* ctrl, const TCHAR* label, RECT rect, BOOL redraw = TRUE);
  // The selection in image coordinates (all zero for an empty tracker).
  CRect GetTrackerRect() const;
  // The tracker rectangle in zoomed document coordinates.
  CRect GetTrackerZoomedRect() const { return tracker.m_rect; }
  const TCHAR* GetTrackerLabel() const { return tracker_label; }
  RECT GetSelectionRect() const { return selection_rect; }
  // The image's selection from a rectangle converted like client points;
  // false without an image.
  bool SetImageRectSelection(const RECT& rect);
  // Moves cur_ctrl's rect by (dx, dy) (with `resize`: the right and bottom
  // edges, or with `edge` the left and top ones); pos and size stay for the
  // owner to apply. 0 without cur_ctrl or for (0, 0), else 1.
  int MoveTracker(int dx, int dy, BOOL resize = FALSE, BOOL edge = FALSE, ui_res_info_s** outCtrl = nullptr,
                  BOOL notify = TRUE);
  // The arrow keys as MoveTracker moves of one pixel; other keys 0.
  int DoArrowKeyDown(UINT key, UINT repeat = 0, UINT flags = 0);
  void SubmitUndo() {}

  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;

  // ================= image operations =================
  // (the images the canvas shows: loading, cropping, rotating, recolouring,
  // saving, the background and its recoloured copies with backups)
  CxImage* LoadFile(const TCHAR* path, DWORD type = 7, BOOL bgToTop = FALSE, BOOL ninePatchCrop = FALSE,
                    BOOL redraw = TRUE);
  int LoadFromClipboard(BOOL ninePatch = FALSE, int unused = 0);
  int CreateFromHANDLE(HANDLE dib, BOOL redraw = TRUE);
  int Crop();
  int Rotate(double angle);
  long Colorize(BYTE hue, BYTE saturation, float blend, BOOL redraw = TRUE);
  long ShiftRGB(int red, int green, int blue, BOOL redraw = TRUE);
  int SaveFile(const TCHAR* path, DWORD type, int ninePatchMode, BOOL centerOptimized, BYTE jpegQuality,
               BOOL thumbnail, const TCHAR* thumbPath, const SIZE* thumbSize, BOOL thumbCrop);
  int ReplaceBgImage(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* baseName, const TCHAR* baseDir,
                     int pkgNum, const TCHAR* bgPath, TCHAR stateLetter, BOOL force, BOOL redraw, int width,
                     int height);
  bool ReplaceBgImage(const TCHAR* baseDir, int pkgNum, const TCHAR* bgPath, BOOL redraw, BOOL makePkg);
  void SetBgMergeMode(int mode, BOOL redraw = TRUE);
  int SaveBgImagesWithColorize(ui_res_info_s* ctrl, const TCHAR* baseName, const TCHAR* baseDir, int unused,
                               const TCHAR* imagePath, BOOL* saved, CString* overlayPathOut,
                               CString* statePathOut, TCHAR stateLetter, CxImage* cache, int operation, int a,
                               int b, int d, const SYSTEMTIME* time, const TCHAR* stateBaseName, BOOL stateFile,
                               int unused2, int unused3);
  BYTE GetJPEGQuality() const { return jpeg_quality; }
  void SetJPEGQuality(BYTE quality) { jpeg_quality = quality; }
  int IsNinePatch() const { return is_nine_patch; }
  // The nine-patch alignment bytes read at the last load (0: horizontal, 1: vertical).
  BYTE GetNinePatchFlag(int index) const { return index == 0 || index == 1 ? nine_patch_flags[index] : 0; }
  CxImage* GetMainImage() const { return main_image; }
  CxImage* GetComposedBg() const { return composed_bg; }
  CxImage* GetBgImage() const { return bg_image; }
  RECT GetNinePatchPadding() const { return nine_patch_padding; }

 protected:
  // Makes `nine_patch_image` when missing; releases the main image and both display bitmaps.
  void DropMainImage();
  // Reads the main image's nine-patch frame; a valid frame's inner picture
  // goes into `nine_patch_image` (the displayed image then).
  void ReadNinePatchFrame();
  // Both display bitmaps, the tracker on the nine-patch padding, the scroll sizes.
  void ShowLoadedImage();
  // `composed_bg` from the background control's image with its overlay
  // mixed in when `bg_merge_mode` is on; its bitmap made again.
  void ComposeBackground();
  // `bg_bitmap` made again from `composed_bg`.
  void RefreshBgBitmap();

 public:
  // ================= end of image operations =================

  // ---- header values of the last design text file (the layout loaders) ----
  // Written back by the editor's design text writer; emptied by ClearAll.
  CString design_package_name;
  CString design_module_tag;
  CString design_inherit_option;
  CString design_boot_msg_id;
  CString design_broadcast_msg_id;
  CString design_fullscreen_imgs;
  CString design_model_id;
  CString design_baseclass;
  CString design_class;
  CString design_module;

  // ---- control images ----
  // The package (made when missing; 0: every package, none made) becomes
  // current and the displayed background is cleared; then each control of
  // its flat list (or lists) loads its image
  // from `image_path` made absolute against `baseDir` (the package's
  // `layout_dir`, else `base_dir`, when null; its old images released). A
  // background control (type 1) loads the file into `image` and it becomes the
  // displayed background; any other loads the path with '*' as 'n' into
  // `image` and, when it holds '*', as 'p' into `image_pressed`. A missing or
  // unreadable file leaves the image null. Returns the number of images loaded.
  int LoadUICtrlImages(const TCHAR* baseDir, int pkgNum);

  // ================= layout loading (ximage_view_load_*.cpp) =================
  // The readers fill the model from a design text file, an Android layout
  // XML file, a single image with its background, or an older sheet row.
  //
  // Design text file ("..._ui_pos.txt"): clears the model and the three text
  // maps, then reads every control line into the flat control list of package
  // `pkgNum` (made when missing; below 1 counts as 1), which becomes
  // `cur_ctrls`; no scenes or groups are made. Header lines fill the design_*
  // texts, `fullscreen_img_mask`, the scene/group numbers and boxes and
  // `bg_box` (all emptied first, so none is left from an earlier file). Web
  // addresses ("http://", "https://") stay as written. A file that starts with the UTF-8 mark is read as UTF-8, any
  // other in the system code page. Returns the number of controls read
  // (backgrounds included), -1 when the file cannot be read.
  int LoadUIPositionData(const TCHAR* path, const TCHAR* baseDir, int pkgNum);
  // Android layout XML: clears the model and the text maps, makes package 1
  // and reads the root's child elements (recursively) into controls; a nested
  // FrameLayout, RelativeLayout or LinearLayout makes a new package that takes
  // the elements after it. The text must pass the workbook layer's XML check
  // (no document type or entity declarations, bounded nesting). Returns the
  // number of controls read (0 for a text that does not parse), -1 when the
  // file cannot be read or is empty. `unused` is ignored.
  int LoadUILayoutXMLData(const TCHAR* path, const TCHAR* unused = nullptr);
  // As LoadUILayoutXMLData on the bytes of a file already read.
  int LoadUILayoutXMLText(const char* bytes, size_t length);
  // Reads the child elements of `element` (recursively) into controls of
  // `pkg`, appended to `list`. Returns the number of controls made.
  int TraverseXMLData(const TiXmlElement* element, ui_res_info_list_pkg_s* pkg, UICtrlList* list);
  // A single image, with flags bit 1 its background as well, into package 1
  // (kept with flags bit 2, else the model is cleared first). Paths are made
  // absolute against `baseDir`. The out sizes (may be null) receive the image's
  // and the background's sizes (0 x 0 when not loaded); `redraw` repaints.
  // Returns the number of images loaded; 0 without a package map.
  int LoadSingleImageWithBg(const TCHAR* baseDir, const TCHAR* imagePath, SIZE* imageSize, const TCHAR* bgPath,
                            SIZE* bgSize, BOOL redraw, int flags);
  // One control row of the older sheet layout into `out` (`ctrl` and the two
  // ints are not used). Flags words: "hidden" or "invisible" clear the
  // visible flag unless "visible" stands on its own too; "click", "border",
  // "readonly", "vertical", "horizontal" add theirs; no flag left gives the
  // visible flag. Image files: '*' paths through GfxCheckExistingFiles, '#'
  // (or "##") paths numbered 0..99 up to the first missing file, plain paths
  // 1 when the file exists. Returns the number of image files found for the row's
  // image path made absolute against `baseDir`; 0 without a sheet or `out`.
  int ParseUIDataRowInExcel(const platform::workbook::Sheet* sheet, ui_res_info_s* ctrl, int row, int unused1,
                            int unused2, const TCHAR* baseDir, UIDataRowValues* out);
  // The value part of a design text control line ("x,y, WxH", bracket parts,
  // '@' and the image part) into the control: value_range, params,
  // param_separator, text areas, caption, image_path, and the geometry (pos,
  // offset_pt, size, size_2, size_3, rect, box_1, box_2), which is also
  // copied to each of the outs given (may be null). `imagePath`, when
  // given, receives the image part made absolute against `baseDir`; the two
  // int outs the range of the brace part, the byte outs the bits per pixel and
  // image kind of the '%' part (each only when given). Bracket parts are cut
  // at 1023 characters. Returns -1.
  int _ParseImageInfoText(const TCHAR* text, const TCHAR* baseDir, ui_res_info_s* ctrl, CString* imagePath,
                          POINT* pos, POINT* offsetPt, SIZE* size, SIZE* size2, SIZE* size3, RECT* rect, Box_s* box1,
                          Box_s* box2, int* rangeFrom, int* rangeTo, BYTE* bitsPerPixel, BYTE* imageKind);
  // One text area description (items separated by `separator`: x, y, WxH, -,
  // font size, colour, selected colour, style words, caption) into text area
  // `index` (0..5) of the control. Returns -1 (at once for a null text).
  int ParseFontAndTextInfo(const TCHAR* text, ui_res_info_s* ctrl, int index, TCHAR separator);

  // ---- values filled by the layout readers ----
  double dp_factor = 2.0 / 3.0;  // applied to "dp" sizes of a layout XML
  BYTE fullscreen_img_mask = 0;  // full-screen images present: 1 n, 2 p, 4 f, 8 d
  BYTE cur_scene_num = 0;        // set by the scene lines of a design text
  int cur_group_num = 0;         // set by the group lines
  Box_s screen_area_box{0, 0, 0, 0};  // screen area (also written by a scene line)
  Box_s group_area_box{0, 0, 0, 0};   // area given with a group line
  Box_s bg_box[3] = {};               // areas of the background lines 1, 2, 3

 protected:
  void ClientToImage(int* x, int* y) const override;
  bool BackgroundShown(const ui_res_info_s* bgCtrl) const override;
  void OnLayoutLoading() override { ReleaseBitmap(&bg_bitmap); }
  // A list control's image shown as the background (the layout loaders show
  // one) stops being shown when the control leaves the model.
  void OnCtrlForgotten(const ui_res_info_s* ctrl) override;

  // ---- drawing steps (ximage_view_draw.cpp) ----
  // The size of the picture the paint covers (image scale), 0 x 0 without one.
  CSize PaintedSize() const;
  void DrawLayoutView(CDC* dc);
  void DrawSimulateView(CDC* dc);
  void DrawCtrlLayout(CDC* dc, ui_res_info_s* ctrl, const CSize& imageSize);
  void DrawLabelFields(CDC* dc, ui_res_info_s* ctrl, const RECT& rect);
  void DrawTrackerOverlay(CDC* dc);
  void DrawCenterMark(CDC* dc, int width, int height);
  void WarnImageSize(const ui_res_info_s* ctrl);
  CFont* FontBySize(int pointSize);
  // Scroll sizes from a size times the zoom.
  void UpdateScrollSizesFrom(int width, int height);
  // The scroll sizes from ScrollBaseSize at the present zoom (with a window only).
  void UpdateZoomedScrollSizes();
  // The size the scroll sizes follow: the composed background's, else the
  // displayed image's.
  CSize ScrollBaseSize() const;
  // The image the layout view and the hit tests work on: the composed
  // background when valid, else the displayed image.
  CxImage* ShownImage() const;
  void Repaint(BOOL erase = FALSE);
  void Notify(unsigned code, ui_res_info_s* ctrl, int hit, double zoom, const RECT& rect);
  // A client point of the simulate view in the image coordinates of its
  // controls (the zoom and the scroll position taken off).
  POINT SimulatePoint(POINT client) const;
  void FinishSelection(int hit);

  // Sets the shown background image; a background record put aside by
  // ClearUICtrlsAll is freed once its image is no longer the one shown.
  // The image operations call it whenever bg_image changes.
  void SetBgImage(CxImage* image);
  // A display bitmap released (as a GDI object) and nulled.
  static void ReleaseBitmap(HBITMAP* bitmap);

  // ---- drawing members ----
  double zoom_factor = 1.0;
  double scale_factor = 1.0;
  int smooth_mode = 0;
  int stretch_mode = 0;
  int simulate_mode = 0;
  int bg_to_top = 0;
  int show_ctrls_layout = 1;
  int show_optimized_rect = 1;
  int show_image_border = 1;
  int show_tracker = 1;
  int draw_ratio_mode = 0;
  int center_mark_mode = 0;
  POINT center_pos{0, 0};
  int center_offset_on = 0;
  POINT center_offset{0, 0};
  RECT optimized_rect{0, 0, 0, 0};
  RECT optimized_rect_zoomed{0, 0, 0, 0};
  TCHAR state_letter = 0;
  TCHAR tracker_label[100] = {};
  CBrush* hatch_brush = nullptr;  // diagonal cross hatch, RGB(191, 191, 191)
  CPen* mark_pen = nullptr;       // dash-dot, width 1, RGB(255, 0, 0)
  CFont* view_font = nullptr;     // "Times New Roman", 10 points at dpi_y, weight 400
  std::map<int, CFont*> font_map;  // fonts by point size; owned
  int dpi_y = 96;

  // ---- tracker, mouse and keyboard members ----
  CRectTracker tracker;  // dotted line, handles outside, handle size 10
  RECT selection_rect{0, 0, 0, 0};
  int mouse_mode = 4;  // 4 select; 0 and 1 pan; 3 repaint only
  int ui_ctrl_editing = 0;
  int pan_start[4] = {0, 0, 0, 0};  // client x, y of the press and the scroll position then
  int cursor_outside = 0;
  HCURSOR cursors[4] = {};  // arrow, cross, hand, size-all
  void* noti_ctx = nullptr;
  CxTrackerNotiCallback noti_fn = nullptr;
  void* log_ctx = nullptr;
  CxLogMsgCallback log_fn = nullptr;
  // A press in select mode being tracked until the release: the working
  // copy of the tracker, the hit, and whether it is a rubber band.
  CRectTracker track_copy;
  int track_hit = -1;
  bool track_active = false;

  // ---- image members ----
  CxImage* main_image = nullptr;        // owned
  CxImage* nine_patch_image = nullptr;  // owned; made at the first load
  int is_nine_patch = 0;
  BYTE nine_patch_flags[2] = {0, 0};
  StartEnd_t stretch_x{0, 0};
  StartEnd_t stretch_y{0, 0};
  RECT nine_patch_padding{0, 0, 0, 0};
  HBITMAP main_bitmap = nullptr;
  HBITMAP nine_patch_bitmap = nullptr;
  CxImage* composed_bg = nullptr;  // owned; made at construction
  CxImage* bg_image = nullptr;     // the background control's image; not owned
  HBITMAP bg_bitmap = nullptr;
  int bg_merge_mode = 1;
  BYTE jpeg_quality = 100;
  int clipboard_format = 0;  // "CF_CXIMAGE"
};
