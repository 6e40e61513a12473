// The RW5 reader: any bytes as a job file are imported or refused with a message, never a crash.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Doc d("rw5");
    const std::string path = fuzz::WriteBytes("job.rw5", data, size);
    d.doc->OnOpenDocument(path);
    return 0;
}
