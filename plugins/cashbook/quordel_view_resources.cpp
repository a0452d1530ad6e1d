// The cash book view's resources: toolbar 2500, pop-up menu 205 and bitmap
// 1006 (the view's 16 x 16 images, magenta transparent, which the right tab
// control also shows: money list, charts, clients).
#include <iterator>

#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "quordel_view.h"

namespace quordel {
namespace {

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// Toolbar 2500 (version 1, 16 x 16 buttons, item count, then the ids; 0 is a
// separator).
const WORD kToolBar[] = {1,   16,  16, 22,  987, 57601, 57603, 57607, 0,   899, 434, 557, 715,
                         702, 787, 0,  481, 542, 558,   267,   428,   352, 0,   597, 670, 572};
static_assert(std::size(kToolBar) == 4 + 22, "the toolbar's item count");
const platform::ResourceRegistration kToolBarResource(RT_TOOLBAR, MAKEINTRESOURCE(quordel::kToolBarResource), kToolBar,
                                                      sizeof kToolBar);

// Menu 205: the column header's, the left pane's and the right pane's
// pop-ups (every language refresh fills them again).
const MenuItemTemplate kContextItems[] = {
    {MF_POPUP, 0, u"header"},
    {MF_STRING, 592, u"Hide Column"},
    {MF_STRING | MF_END, 679, u"Show all hidden columns"},
    {MF_POPUP, 0, u"left"},
    {MF_STRING | MF_END, 542, u"add"},
    {MF_POPUP | MF_END, 0, u"right"},
    {MF_STRING | MF_END, 542, u"add"},
};
const MenuTemplate kContextMenuTemplate = {kContextItems, static_cast<UINT>(std::size(kContextItems))};
const platform::ResourceRegistration kContextMenuResource(RT_MENU, MAKEINTRESOURCE(kContextMenu), &kContextMenuTemplate,
                                                          sizeof kContextMenuTemplate);

// Bitmap 1006: four 16 x 16 images on magenta.
const unsigned char kImages[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,   0,   0,  64,  0,   0,
    0,   16,  8,   2,   0,   0,   0,   41,  133, 238, 126, 0,   0,   0,   71,  73,  68,  65,  84, 120, 218, 99,
    248, 207, 240, 127, 72,  35,  134, 97,  226, 1,   141, 138, 19,  4,   17,  178, 182, 59,  61, 114, 4,   17,
    178, 122, 155, 85,  1,   4,   17,  178, 250, 85,  54,  11,  8,   162, 81,  15,  140, 122, 96, 212, 3,   163,
    30,  24,  245, 192, 168, 7,   70,  61,  48,  234, 1,   106, 121, 96,  180, 53,  58,  96,  8,  0,   13,  16,
    172, 123, 30,  145, 167, 118, 0,   0,   0,   0,   73,  69,  78,  68,  174, 66,  96,  130};
const platform::ResourceRegistration kImagesResource(RT_BITMAP, MAKEINTRESOURCE(kImageListBitmap), kImages,
                                                     sizeof kImages);

}  // namespace
}  // namespace quordel
