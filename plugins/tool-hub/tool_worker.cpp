// Placeholder: the tool view owner replaces it.
#include "tool_worker.h"

namespace siltra {
ToolWorker::ToolWorker(Jobs jobs) : jobs_(std::move(jobs)) {}
ToolWorker::~ToolWorker() = default;
void ToolWorker::Start() {}
void ToolWorker::SignalStop() {}
void ToolWorker::SignalRunAll() {}
void ToolWorker::SignalRunOne() {}
void ToolWorker::StopAndJoin() {}
bool ToolWorker::Running() const { return false; }
void ToolWorker::Run() {}
}  // namespace siltra
