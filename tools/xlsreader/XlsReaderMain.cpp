// vemira-xls-reader PATH COLUMNS: reads the first sheet of an Excel 97-2003 workbook (".xls") with FreeXL
// and writes its cells of the first COLUMNS columns to standard output in the records of
// XlsCellProtocol.h. The application runs it as a process of its own (HelperProcess), after checking the
// file's container: whatever FreeXL does with a damaged file stays in this process, whose memory and
// processor time are limited here, and which leaves no core file.
#include "FileIo.h"
#include "XlsCellProtocol.h"
#include <cstdio>
#include <cstdlib>
#include <freexl.h>
#include <sys/resource.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

void Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

void Flush(std::string& out) {
    // Straight to the pipe, again after an interrupted write (stdio would drop its buffer then).
    if (!WriteFully(stdout, out.data(), out.size())) std::exit(3);
    out.clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "kullanım: vemira-xls-reader DOSYA.xls SÜTUN_SAYISI\n");
        return 2;
    }
    Limit(RLIMIT_CORE, 0);
    Limit(RLIMIT_CPU, 60);
    // The address-sanitised build of the fuzz targets maps far more than it uses; it is limited there.
    if (!kSanitized) Limit(RLIMIT_AS, rlim_t(2) << 30);
    const int columns = std::atoi(argv[2]);
    if (columns < 1 || columns > 256) return 2;

    std::string out;
    const void* handle = nullptr;
    int rc = freexl_open(argv[1], &handle);
    if (rc != FREEXL_OK) {
        xlsprotocol::AppendFailure(out, rc);
        Flush(out);
        return 0;
    }
    unsigned int password = 0;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED) {
        xlsprotocol::AppendPassword(out);
    } else if ((rc = freexl_select_active_worksheet(handle, 0)) != FREEXL_OK ||
               (rc = freexl_worksheet_dimensions(handle, &rows, &cols)) != FREEXL_OK) {
        xlsprotocol::AppendFailure(out, rc);
    } else {
        const unsigned short used = static_cast<unsigned short>(cols < columns ? cols : columns);
        for (unsigned int r = 0; r < rows && rc == FREEXL_OK; ++r) {
            for (unsigned short c = 0; c < used; ++c) {
                FreeXL_CellValue v{};
                if ((rc = freexl_get_cell_value(handle, r, c, &v)) != FREEXL_OK) {
                    xlsprotocol::AppendFailure(out, rc);
                    break;
                }
                switch (v.type) {
                case FREEXL_CELL_INT: xlsprotocol::AppendNumber(out, r, c, v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: xlsprotocol::AppendNumber(out, r, c, v.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    xlsprotocol::AppendText(out, r, c, v.value.text_value ? v.value.text_value : "");
                    break;
                default: break;
                }
            }
            if (out.size() >= 65536) Flush(out);
        }
        if (rc == FREEXL_OK) xlsprotocol::AppendEnd(out);
    }
    Flush(out);
    std::fflush(stdout);
    freexl_close(handle);
    return 0;
}
