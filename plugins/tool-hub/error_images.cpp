// ocrengine placeholder
#include "error_images.h"
