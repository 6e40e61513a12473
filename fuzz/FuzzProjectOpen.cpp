// Opening a project: any bytes as a project file while a job is open. A refused open leaves the open job
// and every file under the working root as they were; an open that went through holds jobs of the project
// only, with nothing left beside the working folder.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckProjectOpen("open", fuzz::WriteBytes("p.vemira", data, size));
    return 0;
}
