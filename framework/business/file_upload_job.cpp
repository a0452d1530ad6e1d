// The lecture manager's upload job: the changed TOC rows are saved to the web
// service, their media files converted and uploaded on a worker thread with
// progress in the rows, the uploads reported back; the lecture rows are saved
// and the conversion options kept.
#include <cstdio>
#include <string>
#include <string_view>

#include "lecture_file_rules.h"
#include "platform/base/format.h"

namespace kv_lecture {

int WxhHeight(std::u16string_view wxh) {
  size_t x = wxh.find_first_of(u"xX*");
  if (x == std::u16string_view::npos) return 0;
  long long value = 0;
  size_t i = x + 1;
  while (i < wxh.size() && wxh[i] == u' ') ++i;
  size_t digits = 0;
  for (; i < wxh.size() && wxh[i] >= u'0' && wxh[i] <= u'9' && digits < 9; ++i, ++digits)
    value = value * 10 + (wxh[i] - u'0');
  return digits == 0 ? 0 : static_cast<int>(value);
}

namespace {

int WxhWidth(std::u16string_view wxh) {
  long long value = 0;
  size_t i = 0, digits = 0;
  while (i < wxh.size() && wxh[i] == u' ') ++i;
  for (; i < wxh.size() && wxh[i] >= u'0' && wxh[i] <= u'9' && digits < 9; ++i, ++digits)
    value = value * 10 + (wxh[i] - u'0');
  return digits == 0 ? 0 : static_cast<int>(value);
}

}  // namespace

std::u16string CanvasArgument(int frameHeight, std::u16string_view wxh, int resize) {
  int height = frameHeight > 0 ? frameHeight : WxhHeight(wxh);
  if (resize >= 1 && resize <= 100) {
    if (height <= 0) return {};
    height = static_cast<int>(static_cast<long long>(height) * resize / 100);
  } else {
    height = resize;
  }
  return platform::StrFormatW(u"-1:%d", height);
}

std::u16string ScaledWxh(std::u16string_view wxh, int resize) {
  int height = WxhHeight(wxh);
  if (resize < 1 || resize > 99 || height <= 0) return std::u16string(wxh);
  long long width = WxhWidth(wxh);
  return platform::StrFormatW(u"%dx%d", static_cast<int>(width * resize / 100),
                              static_cast<int>(static_cast<long long>(height) * resize / 100));
}

int GroupTitleCount(std::u16string_view titles) {
  int count = 0;
  size_t last = std::u16string_view::npos;
  for (size_t i = 0; i < titles.size(); ++i) {
    if (titles[i] == u';') {
      ++count;
      last = i;
    }
  }
  if (last != std::u16string_view::npos) {
    bool blanksOnly = true;
    for (size_t i = last + 1; i < titles.size(); ++i) {
      if (titles[i] != u' ' && titles[i] != u'\t' && titles[i] != u'\r' && titles[i] != u'\n') blanksOnly = false;
    }
    if (blanksOnly) --count;
  }
  return count;
}

std::u16string UploadQuestionText(int count, double megabytes, int sizeLimit, int canvasSize, int audioBitRate,
                                  bool dropAudio) {
  std::u16string canvas = canvasSize <= 100 ? platform::StrFormatW(u"%d %%", canvasSize)
                                            : platform::StrFormatW(u"%dp", canvasSize);
  return platform::StrFormatW(
      u"Do you want to upload ? (%d items(Whole length is %.0fMB)\n\n"
      u"- 1 File Upload Size : 1KB ~ Max 300MB(Muliti file upload is Allowed)\n"
      u"- MP4 max File Size : %dMB\n- MP4 max Canvas Size : %s(0 is origin size)\n- Audio Bit Rate : %dkbps\n"
      u"%s - MOV/MP4/AVI movie will be converted to MP4(H.264). \n* Caution : Origin file will not be uploaded.\n"
      u" - (Please keep origin file to local drive)\n\nDo you want to converting & upload?",
      count, megabytes, sizeLimit, canvas.c_str(), audioBitRate,
      dropAudio ? u" - Remove Audio(*Caution*)\n" : u" - Audio Enabled(*)\n");
}

}  // namespace kv_lecture
