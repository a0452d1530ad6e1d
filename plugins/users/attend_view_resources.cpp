// The attendance view's resources: its toolbar and the images of the toolbar and the lists.
#include "attend_view.h"
#include "platform/sys/resources.h"

namespace gelphin {
namespace {

// Toolbar 2501 (version 1, 16 x 16 buttons, item count, then the ids; 0 is a
// separator): the two date pickers, the year, month and tool combos, then
// refresh, save, delete, export, copy, and the add and depth commands.
const WORD kToolBar[] = {1,
                         16,
                         16,
                         16,
                         kAttendDateFromId,
                         kAttendDateToId,
                         kAttendYearComboId,
                         kAttendMonthComboId,
                         kAttendToolComboId,
                         0,
                         kAttendCmdRefresh,
                         static_cast<WORD>(kAttendCmdSave),
                         kAttendCmdDelete,
                         kAttendCmdExportPdf,
                         static_cast<WORD>(kAttendCmdCopy),
                         0,
                         kAttendCmdAddClient,
                         kAttendCmdAddAttend,
                         static_cast<WORD>(kAttendCmdAddAttendToParent),
                         kAttendCmdShowOnlyDepth1};
const platform::ResourceRegistration kToolBarResource(RT_TOOLBAR, MAKEINTRESOURCE(kAttendToolBarResource), kToolBar,
                                                      sizeof kToolBar);

// One 16 x 16 image per toolbar entry (magenta transparent; the controls and
// separators have blank ones): a coloured disc per button.
const unsigned char kToolBarImages[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 1, 0, 0, 0, 0, 16, 8, 2, 0, 0, 0, 118, 177,
    54, 30, 0, 0, 0, 228, 73, 68, 65, 84, 120, 218, 237, 154, 193, 9, 196, 48, 12, 4, 85, 170, 75, 81, 41, 41, 199,
    93, 229, 126, 182, 193, 183, 98, 3, 241, 231, 110, 204, 60, 37, 8, 97, 230, 17, 226, 184, 227, 6, 248, 91, 130,
    87, 0, 4, 0, 79, 94, 89, 198, 192, 154, 143, 62, 112, 230, 251, 178, 224, 204, 103, 228, 192, 123, 254, 185, 113,
    228, 253, 92, 19, 107, 229, 138, 137, 51, 223, 98, 98, 204, 183, 229, 16, 192, 107, 234, 59, 25, 172, 234, 59,
    25, 116, 177, 224, 168, 239, 100, 32, 198, 243, 132, 250, 86, 6, 171, 250, 78, 6, 171, 250, 70, 6, 77, 28, 2,
    120, 211, 126, 213, 128, 178, 95, 53, 208, 203, 5, 223, 126, 213, 64, 57, 158, 231, 236, 151, 13, 40, 251, 85, 3,
    202, 126, 209, 64, 43, 15, 1, 16, 0, 1, 16, 192, 75, 246, 239, 13, 212, 246, 239, 13, 116, 99, 193, 183, 127,
    111, 192, 24, 207, 115, 246, 127, 105, 160, 182, 127, 111, 160, 182, 127, 107, 160, 25, 135, 0, 8, 128, 0, 8,
    128, 0, 8, 0, 8, 128, 0, 128, 143, 96, 62, 130, 129, 0, 8, 0, 248, 17, 198, 143, 48, 224, 42, 4, 87, 33, 0, 184,
    12, 7, 240, 195, 124, 0, 11, 160, 83, 53, 56, 122, 120, 246, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const platform::ResourceRegistration kToolBarImagesResource(RT_BITMAP, MAKEINTRESOURCE(kAttendToolBarResource),
                                                            kToolBarImages, sizeof kToolBarImages);

// Bitmap 2006: the lists' three 16 x 16 images.
const unsigned char kListImages[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 48, 0, 0, 0, 16, 8, 2, 0, 0, 0, 223, 204,
    107, 230, 0, 0, 0, 97, 73, 68, 65, 84, 120, 218, 237, 213, 49, 10, 0, 32, 12, 3, 192, 252, 255, 1, 190, 41, 191,
    210, 77, 10, 154, 154, 177, 66, 33, 99, 49, 183, 212, 98, 98, 150, 10, 62, 0, 1, 220, 177, 158, 24, 216, 113,
    230, 25, 10, 30, 160, 72, 113, 88, 145, 226, 176, 40, 10, 238, 32, 165, 81, 38, 165, 81, 38, 166, 5, 229, 65,
    185, 230, 52, 229, 154, 211, 68, 163, 160, 65, 127, 131, 122, 203, 12, 80, 185, 143, 177, 226, 233, 232, 107,
    127, 201, 2, 55, 129, 77, 125, 222, 105, 53, 211, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const platform::ResourceRegistration kListImagesResource(RT_BITMAP, MAKEINTRESOURCE(kAttendImagesBitmap), kListImages,
                                                         sizeof kListImages);

}  // namespace
}  // namespace gelphin
