// The project file's long-lived record.

#include "projectfile/project_file_state.h"

std::string ProjectFileNameText(256, ' ');

void ResetProjectFileState() { ProjectFileNameText.assign(256, ' '); }
