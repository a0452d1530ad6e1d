// (tests of the stock view come here)
#include <gtest/gtest.h>
