// The RW5 reader: any bytes as a job file are imported or refused with a message, never a crash; the scan
// of the bytes held in memory finds what the scan of the file finds, and an import builds no more points
// than that scan counts (every limit of the program is measured on that count).
#include "FuzzSupport.h"
#include "Rw5JobScan.h"
#include "Rw5LineReader.h"

namespace {

bool Same(const Rw5JobScan& a, const Rw5JobScan& b) {
    return a.maker == b.maker && a.rtk == b.rtk && a.depth == b.depth && a.sounder == b.sounder &&
           a.points == b.points;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Doc d("rw5");
    const std::string path = fuzz::WriteBytes("job.rw5", data, size);
    Rw5LineReader file, bytes;
    if (!file.Open(path)) std::abort();
    bytes.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const Rw5JobScan scan = ScanRw5Job(file);
    if (!Same(scan, ScanRw5Job(bytes))) std::abort();

    // Every point built takes the next point id: reference points, rovers placed under one, "$CORS$".
    const int firstId = d.doc->m_nPointCounter;
    if (d.doc->OnOpenDocument(path) && static_cast<size_t>(d.doc->m_nPointCounter - firstId) > scan.points)
        std::abort();
    return 0;
}
