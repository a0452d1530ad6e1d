// GIF frames through giflib. The file is outside input: every record is read
// with its sizes checked before anything is allocated for it, the whole file
// is decoded before the first frame is composed, and a file that does not
// decode whole hands out nothing.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "android_files.h"

namespace {

// giflib reads through this callback from the caller's bytes.
struct MemoryInput {
  const GifByteType* data;
  size_t size;
  size_t at;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  if (wanted <= 0) return 0;
  const size_t n = std::min(static_cast<size_t>(wanted), in->size - in->at);
  if (n) std::memcpy(out, in->data + in->at, n);
  in->at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// One image record, kept as indexes into its own copy of the colour table.
struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint32_t> colours;  // 0xFFRRGGBB
  int transparent = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSAL_UNSPECIFIED;
  int delay = 0;
  std::vector<GifByteType> indexes;
};

std::vector<uint32_t> Colours(const ColorMapObject* map) {
  std::vector<uint32_t> out;
  if (!map || !map->Colors || map->ColorCount <= 0 || map->ColorCount > 256) return out;
  out.reserve(static_cast<size_t>(map->ColorCount));
  for (int i = 0; i < map->ColorCount; ++i) {
    const GifColorType& c = map->Colors[i];
    out.push_back(0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue);
  }
  return out;
}

// Reads the lines of the current image record into `frame` (interlaced
// images come in four passes).
bool ReadIndexes(GifFileType* gif, Frame* frame) {
  const size_t w = static_cast<size_t>(frame->width);
  frame->indexes.assign(w * static_cast<size_t>(frame->height), 0);
  auto line = [&](int row) { return DGifGetLine(gif, frame->indexes.data() + w * static_cast<size_t>(row), frame->width) != GIF_ERROR; };
  if (!gif->Image.Interlace) {
    for (int y = 0; y < frame->height; ++y)
      if (!line(y)) return false;
    return true;
  }
  static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < frame->height; y += kStep[pass])
      if (!line(y)) return false;
  return true;
}

// Every image record of the file, or false when it does not decode whole.
bool ReadAll(GifFileType* gif, const MemoryInput& input, size_t maxPixels, std::vector<Frame>* frames) {
  const size_t screen = static_cast<size_t>(gif->SWidth) * static_cast<size_t>(gif->SHeight);
  size_t budget = maxPixels * 16;
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      // Many writers leave out the trailer: the end of the bytes after whole
      // frames ends the file as well.
      return !frames->empty() && input.at >= input.size;
    }
    if (type == TERMINATE_RECORD_TYPE) return !frames->empty();
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        DGifExtensionToGCB(block[0], block + 1, &control);
      while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) return false;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0) return false;
    const size_t pixels = static_cast<size_t>(desc.Width) * static_cast<size_t>(desc.Height);
    if (pixels > maxPixels || pixels + screen > budget) return false;
    budget -= pixels + screen;
    Frame frame;
    frame.left = desc.Left;
    frame.top = desc.Top;
    frame.width = desc.Width;
    frame.height = desc.Height;
    frame.colours = Colours(desc.ColorMap ? desc.ColorMap : gif->SColorMap);
    if (frame.colours.empty()) return false;
    frame.transparent = control.TransparentColor;
    frame.disposal = control.DisposalMode;
    frame.delay = control.DelayTime;
    if (!ReadIndexes(gif, &frame)) return false;
    frames->push_back(std::move(frame));
    control = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  }
}

void Draw(const Frame& f, int screenWidth, int screenHeight, std::vector<uint32_t>* canvas) {
  for (int y = 0; y < f.height && f.top + y < screenHeight; ++y) {
    const GifByteType* row = f.indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(f.width);
    uint32_t* out = canvas->data() + static_cast<size_t>(f.top + y) * static_cast<size_t>(screenWidth);
    for (int x = 0; x < f.width && f.left + x < screenWidth; ++x) {
      const int index = row[x];
      // An index beyond the colour table draws nothing, as a transparent one.
      if (index == f.transparent || static_cast<size_t>(index) >= f.colours.size()) continue;
      out[f.left + x] = f.colours[static_cast<size_t>(index)];
    }
  }
}

void Clear(const Frame& f, int screenWidth, int screenHeight, std::vector<uint32_t>* canvas) {
  for (int y = f.top; y < f.top + f.height && y < screenHeight; ++y) {
    uint32_t* row = canvas->data() + static_cast<size_t>(y) * static_cast<size_t>(screenWidth);
    for (int x = f.left; x < f.left + f.width && x < screenWidth; ++x) row[x] = 0;
  }
}

}  // namespace

int GfxReadGifFrames(const void* data, size_t size, const std::function<bool(const gif_frame_s&)>& onFrame,
                     size_t maxPixels) {
  if (!data || size == 0 || maxPixels == 0) return -1;
  try {
    MemoryInput input{static_cast<const GifByteType*>(data), size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, ReadMemory, &error));
    if (!gif) return -1;
    const int width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0 || static_cast<size_t>(width) * static_cast<size_t>(height) > maxPixels) return -1;
    std::vector<Frame> frames;
    if (!ReadAll(gif.get(), input, maxPixels, &frames)) return -1;
    gif.reset();

    std::vector<uint32_t> canvas(static_cast<size_t>(width) * static_cast<size_t>(height), 0u), saved;
    int handed = 0;
    for (const Frame& f : frames) {
      if (f.disposal == DISPOSE_PREVIOUS) saved = canvas;
      Draw(f, width, height, &canvas);
      gif_frame_s out{handed, static_cast<int>(frames.size()), width, height, f.delay, canvas.data()};
      ++handed;
      if (onFrame && !onFrame(out)) break;
      if (f.disposal == DISPOSE_BACKGROUND)
        Clear(f, width, height, &canvas);
      else if (f.disposal == DISPOSE_PREVIOUS)
        canvas.swap(saved);
    }
    return handed;
  } catch (...) {
    return -1;
  }
}
