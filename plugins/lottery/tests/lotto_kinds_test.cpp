// Lottery kinds.
#include <gtest/gtest.h>

#include "lotto_kinds.h"
