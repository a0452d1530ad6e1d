// A plug-in of the tests: a C export, a run-time class named like the other
// plug-in's, a string and a data resource. Built twice (A and B).
#include "platform/sys/resources.h"
#include "platform/sys/runtime_class.h"
#include "test_plugin.h"

#if defined(KV_TEST_PLUGIN_A)
#define KV_WHICH 1
#define KV_TEXT u"from plug-in A"
#define KV_EXPORT_NAME KvTestPlugin_OnlyInA
#else
#define KV_WHICH 2
#define KV_TEXT u"from plug-in B"
#define KV_EXPORT_NAME KvTestPlugin_OnlyInB
#endif

namespace {
const BYTE kData[] = {'K', 'V', KV_WHICH, 0, 0xFF};
const platform::StringResource kStrings[] = {{KV_TEST_STRING_ID, KV_TEXT}};
platform::ResourceRegistration gData(RT_RCDATA, MAKEINTRESOURCE(KV_TEST_DATA_ID), kData, sizeof kData);
platform::StringTableRegistration gStrings(kStrings, 1);
}  // namespace

class CConfigDlg : public CPluginProbe {
  DECLARE_DYNCREATE(CConfigDlg)
 public:
  int Which() const override { return KV_WHICH; }
};
IMPLEMENT_DYNCREATE(CConfigDlg, CPluginProbe)

extern "C" __attribute__((visibility("default"))) int KvTestPlugin_Which() { return KV_WHICH; }
extern "C" __attribute__((visibility("default"))) int KV_EXPORT_NAME() { return 100 + KV_WHICH; }
