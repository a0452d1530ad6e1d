#pragma once
// The stock view's own windows besides its dialogs: the skinned message
// window, the confirm window, the two preview windows and the busy animation
// (the browser popup is browser/web_wnd.h). Made hidden at creation; they
// hold what the view sets on them. UI thread only.
#include <string>
#include <vector>

#include "../../browser/web_wnd.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/wnd.h"

#define STOCK_CONFIRM_WND_NAME u"CONFIRM_DLG"
#define STOCK_IMAGE_PREVIEW_WND_NAME u"STOCK_IMAGE_PREVIEW_WND"
#define STOCK_ORDER_PREVIEW_WND_NAME u"STOCK_ORDER_PREVIEW_WND"
#define STOCK_CONFIRM_PICTURE u"res\\confirm_bg.png"
#define STOCK_CONFIRM_PICTURE_RESOURCE 101
#define STOCK_BUSY_FRAMES_FILE u"res\\loading_images.bmp"
#define STOCK_BUSY_FRAME_COUNT 6
#define STOCK_BUSY_SIZE 42

// A hidden popup window of the view: created with a name, never shown until
// its content comes; keeps the last text the view put on it.
class CStockPopupWnd : public CWnd {
 public:
  CStockPopupWnd() = default;
  ~CStockPopupWnd() override;
  // Creates the popup hidden, owned by `owner`; TRUE when made.
  virtual BOOL CreateHidden(LPCTSTR name, CWnd* owner);
  std::u16string m_strName;
  std::u16string m_strText;  // what the view last set
};

// The skinned message window: messages for the view, which is its callback
// target.
class CxMsgBoxWnd : public CStockPopupWnd {
 public:
  virtual BOOL Create(CWnd* callbackTarget);
  // Keeps a message (title, text, type) without showing it.
  virtual void SetMessage(const std::u16string& title, const std::u16string& text, UINT type);
  CWnd* m_pCallbackTarget = nullptr;
  std::u16string m_strTitle;
  UINT m_nType = 0;
};

// The confirm window "CONFIRM_DLG" with its picture: the file
// "%sres\confirm_bg.png", or PNG resource 101 when the file is missing.
class CWaitConfirmDlg : public CStockPopupWnd {
 public:
  virtual BOOL Create(CWnd* owner, const std::u16string& programFolder);
  std::u16string m_strPicturePath;  // empty: the resource
  UINT m_nPictureResource = 0;
  std::vector<unsigned char> m_picture;  // the picture's bytes
};

// The busy animation (control 985): a 42 x 42 picture of six frames cut from
// "res\loading_images.bmp"; while busy, the next frame every 100 ms.
class CPictureCtrl : public CStatic {
 public:
  ~CPictureCtrl() override;
  // Creates the control hidden and loads the frames; TRUE when made (also
  // without frames).
  virtual BOOL CreateAnimation(CWnd* parent, UINT id, const std::u16string& framesFile);
  virtual int FrameCount() const { return static_cast<int>(m_arFrames.size()); }
  virtual int CurrentFrame() const { return m_nFrame; }
  // Shows the next frame (0 after the last); -1 without frames.
  // (Inline: the view's member is reached without its vtable.)
  int Step() {
    if (m_arFrames.empty()) return -1;
    m_nFrame = (m_nFrame + 1) % static_cast<int>(m_arFrames.size());
    if (m_hWnd) SetBitmap(m_arFrames[m_nFrame]);
    return m_nFrame;
  }
  virtual void Start();
  virtual void Stop();
  BOOL m_bBusy = FALSE;

  // The frame timer of the control's own window and its step.
  static constexpr UINT_PTR kFrameTimer = 1;
  static constexpr UINT kFrameMs = 100;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<HBITMAP> m_arFrames;
  int m_nFrame = 0;
};
