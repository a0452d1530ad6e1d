// ocrengine placeholder
#include "ocr_engine.h"

namespace siltra {

struct OcrEngine::Impl {};
OcrEngine::OcrEngine() = default;
OcrEngine::~OcrEngine() = default;

}  // namespace siltra
