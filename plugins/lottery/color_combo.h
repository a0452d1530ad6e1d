#pragma once
// CColorPickerCB: the owner-drawn combo box (4017) from which the user picks
// the colour of the printed marks. Each item is a colour swatch and the
// colour's name; the item data is the colour value (COLORREF, 0x00BBGGRR).
//
// The list is filled from the 140 named colours of the HTML colour list in
// alphabetical order (kNamedColours). The combo's template style is a
// drop-down list with fixed-height owner-drawn items that keep their strings.
#include <array>
#include <string>

#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

namespace murvane {

struct NamedColour {
  COLORREF colour;
  char16_t name[32];
};
constexpr int kNamedColourCount = 140;
// Built once with the plug-in: "AliceBlue" (0x00FFF8F0) to "YellowGreen" (0x0032CD9A).
extern const std::array<NamedColour, kNamedColourCount> kNamedColours;

class CColorPickerCB : public CComboBox {
 public:
  CColorPickerCB() = default;
  ~CColorPickerCB() override = default;

  // Empties the list and adds the named colours, stopping when the list runs out of space.
  void FillColourList();
  // Adds one item with its colour; its index or the list's error code.
  int AddColourItem(const char16_t* name, COLORREF colour);
  // The selection's colour, 0 when nothing is selected.
  COLORREF GetSelColour();
  // The selection's name (empty when nothing is selected), kept in the class's buffer.
  const char16_t* GetSelColourName();
  // Selects the first item of that colour / name (case ignored); the list's selection result.
  int SelectColour(COLORREF colour);
  int SelectColourByName(const char16_t* name);
  // Deletes the first item of that colour / name (case ignored); true when one was deleted.
  bool RemoveColour(COLORREF colour);
  bool RemoveColourByName(const char16_t* name);

  // Dialog data exchange of the selected colour value / name of control `id`.
  static void ExchangeColour(CDataExchange* dx, int id, COLORREF& colour);
  static void ExchangeColourName(CDataExchange* dx, int id, std::u16string& name);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;

 protected:
  void PreSubclassWindow() override { CComboBox::PreSubclassWindow(); }
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnLButtonDown(UINT flags, CPoint point) override;

 private:
  int FindColour(COLORREF colour) const;
  int FindName(const char16_t* name) const;
  std::array<char16_t, 32> m_szColourName{};
};

}  // namespace murvane
