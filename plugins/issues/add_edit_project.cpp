// Placeholder: replaced by its owner.
#include "add_edit_project.h"

namespace olvesk {

CAddEditProject::CAddEditProject(CWnd* parent) : CXTPResizeDialog(kProjectDlgTemplate, parent) {}
CAddEditProject::~CAddEditProject() = default;

}  // namespace olvesk
