#pragma once
// The base class the test plug-ins derive their classes from; defined in the
// test program, which exports it to them.
#include "platform/sys/runtime_class.h"

class __attribute__((visibility("default"))) CPluginProbe : public CObject {
  DECLARE_DYNAMIC(CPluginProbe)
 public:
  // Which plug-in made the object: 1 for A, 2 for B.
  virtual int Which() const = 0;
};

// Ids of the resources every test plug-in registers.
#define KV_TEST_STRING_ID 1000
#define KV_TEST_DATA_ID 7
