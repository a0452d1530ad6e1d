#pragma once
// Property-grid items editing a record of four numbers as one line of text
// ("a; b; c; d") and as four child rows, bound to the caller's record.
//
//   Box     Box_s     X, Y, Width, Height            "%i; %i; %i; %i"
//   Point2  Point2_s  From-X, From-Y, To-X, To-Y     "%i; %i; %i; %i"
//   Rect    RECT      Left, Top, Right, Bottom       "%i; %i; %i; %i"
//   Num4    Num4_s    format of 1..4 ("Num %d")      "%d; %d; %d; %d"
//   Float4  Float4_s  format of 1..4 ("Num %d")      "%.2lf; %.2lf; %.2lf; %.2lf"
//
// Edited text is split at ";" and each field read as a number (blanks first,
// up to the first other character; a missing field is 0). The constructors
// never write the bound record; the setters do (SetNum4/SetFloat4 only when
// their write-bound argument is non-zero). Editing a child row writes its
// component and re-applies the parent's text.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "str_geometry.h"

class BRENNIC_API CMyPropertyGridItemBox : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CMyPropertyGridItemBox)
 public:
  class BRENNIC_API CCustomItemChildsPad : public CXTPPropertyGridItemNumber {
   public:
    CCustomItemChildsPad(LPCTSTR caption, int* component);
    void OnValueChanged(CString value) override;
    int* m_pValue;
  };

  CMyPropertyGridItemBox(LPCTSTR caption, Box_s value, Box_s* bound);
  void SetValue(CString value) override;
  void OnAddChildItem() override;
  virtual void SetBox(Box_s value);
  virtual Box_s GetBox() const;
  virtual void BindToBox(Box_s* bound);

 private:
  CString BoxToString() const;
  static Box_s StringToBox(const CString& text);
  void UpdateChilds();

  Box_s m_value{};
  Box_s* m_pBind = nullptr;
  CCustomItemChildsPad* m_pChild[4] = {};
};

class BRENNIC_API CMyPropertyGridItemPoint2 : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CMyPropertyGridItemPoint2)
 public:
  class BRENNIC_API CCustomItemChildsPad : public CXTPPropertyGridItemNumber {
   public:
    CCustomItemChildsPad(LPCTSTR caption, int* component);
    void OnValueChanged(CString value) override;
    int* m_pValue;
  };

  CMyPropertyGridItemPoint2(LPCTSTR caption, Point2_s value, Point2_s* bound);
  void SetValue(CString value) override;
  void OnAddChildItem() override;
  virtual void SetPoint2(Point2_s value);
  virtual Point2_s GetPoint2() const;
  virtual void BindToPoint2(Point2_s* bound);

 private:
  CString Point2ToString() const;
  static Point2_s StringToPoint2(const CString& text);
  void UpdateChilds();

  Point2_s m_value{};
  Point2_s* m_pBind = nullptr;
  CCustomItemChildsPad* m_pChild[4] = {};
};

class BRENNIC_API CMyPropertyGridItemRect : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CMyPropertyGridItemRect)
 public:
  class BRENNIC_API CCustomItemChildsPad : public CXTPPropertyGridItemNumber {
   public:
    CCustomItemChildsPad(LPCTSTR caption, LONG* component);
    void OnValueChanged(CString value) override;
    LONG* m_pValue;
  };

  CMyPropertyGridItemRect(LPCTSTR caption, RECT value, RECT* bound);
  void SetValue(CString value) override;
  void OnAddChildItem() override;
  virtual void SetRect(RECT value);
  virtual RECT GetRect() const;
  virtual void BindToRect(RECT* bound);

 private:
  CString RectToString() const;
  static RECT StringToRect(const CString& text);
  void UpdateChilds();

  RECT m_value{};
  RECT* m_pBind = nullptr;
  CCustomItemChildsPad* m_pChild[4] = {};
};

class BRENNIC_API CMyPropertyGridItemNum4 : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CMyPropertyGridItemNum4)
 public:
  class BRENNIC_API CCustomItemChildsPad : public CXTPPropertyGridItemNumber {
   public:
    CCustomItemChildsPad(LPCTSTR caption, int* component);
    void OnValueChanged(CString value) override;
    int* m_pValue;
  };

  // `childFormat` names the children from 1 to 4 (null: "Num %d"; at most
  // 29 characters are kept).
  CMyPropertyGridItemNum4(LPCTSTR caption, LPCTSTR childFormat, Num4_s value, Num4_s* bound);
  void SetValue(CString value) override;
  void OnAddChildItem() override;
  virtual void SetNum4(Num4_s value, int setDefault, int writeBound);
  virtual Num4_s GetNum4() const;
  virtual void BindToNum4(Num4_s* bound);
  void Refresh(int setDefault);
  // Takes the bound record first (nothing bound: as Refresh).
  void RefreshByBindedPtr(int setDefault);

 private:
  CString Num4ToString() const;
  static Num4_s StringToNum4(const CString& text);
  void UpdateChilds();

  Num4_s m_value{};
  Num4_s* m_pBind = nullptr;
  CCustomItemChildsPad* m_pChild[4] = {};
  TCHAR m_szChildFormat[30] = {};
};

class BRENNIC_API CMyPropertyGridItemFloat4 : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CMyPropertyGridItemFloat4)
 public:
  class BRENNIC_API CCustomItemChildsPad : public CXTPPropertyGridItemDouble {
   public:
    CCustomItemChildsPad(LPCTSTR caption, double* component);
    void OnValueChanged(CString value) override;
    double* m_pValue;
  };

  CMyPropertyGridItemFloat4(LPCTSTR caption, LPCTSTR childFormat, Float4_s value, Float4_s* bound);
  void SetValue(CString value) override;
  void OnAddChildItem() override;
  virtual void SetFloat4(Float4_s value, int setDefault, int writeBound);
  virtual Float4_s GetFloat4() const;
  virtual void BindToFloat4(Float4_s* bound);
  void Refresh(int setDefault);
  void RefreshByBindedPtr(int setDefault);

 private:
  CString Float4ToString() const;
  // The same text into `out` (room for `size` characters with the end; cut).
  void Float4ToString(TCHAR* out, int size) const;
  static Float4_s StringToFloat4(const CString& text);
  void UpdateChilds();

  Float4_s m_value{};
  Float4_s* m_pBind = nullptr;
  CCustomItemChildsPad* m_pChild[4] = {};
  TCHAR m_szChildFormat[30] = {};
};
