// The first sheet of a ".xls" workbook (BIFF in a compound file) through FreeXL.
#include "SheetValues.h"
#include "NumberText.h"
#include <freexl.h>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// Turns a FreeXL return code into the Turkish reason the user sees. The two sheet codes share one
// message, and any code not listed is reported with its number.
std::string FreeXlReason(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return "dosya bulunamadı ya da okunamıyor";
    case FREEXL_INSUFFICIENT_MEMORY: return "bellek yetersiz";
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "dosyada çalışma sayfası yok";
    default: return FormatC("bir Excel 97-2003 (*.xls) dosyası değil ya da bozuk (FreeXL hata kodu %d)", code);
    }
}

// Closes the workbook on every path out.
struct XlsHandle {
    // freexl_open fills this in. It stays null when opening fails, so the destructor then has
    // nothing to close.
    const void* handle = nullptr;
    ~XlsHandle() {
        if (handle) freexl_close(handle);
    }
};

} // namespace

bool ReadXlsFirstSheet(const std::string& path, int columns, SheetValues& values, std::string& error) {
    values = SheetValues{};
    // A path that is not a regular file is refused before FreeXL sees it: an existing one (a
    // folder, say) gets the EISDIR text, a missing one ENOENT. The error_code keeps the checks
    // from throwing.
    if (std::error_code ec; !std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? std::strerror(EISDIR) : std::strerror(ENOENT);
        return false;
    }
    XlsHandle xls;
    int rc = freexl_open(path.c_str(), &xls.handle);
    if (rc != FREEXL_OK) {
        error = FreeXlReason(rc);
        return false;
    }
    // If freexl_get_info itself fails, the password check is passed over and reading goes on.
    unsigned int password = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
        error = "dosya parola ile korunuyor";
        return false;
    }
    // Only sheet 0, the first worksheet, is ever read.
    if ((rc = freexl_select_active_worksheet(xls.handle, 0)) != FREEXL_OK) {
        error = FreeXlReason(rc);
        return false;
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    if ((rc = freexl_worksheet_dimensions(xls.handle, &rows, &cols)) != FREEXL_OK) {
        error = FreeXlReason(rc);
        return false;
    }
    // Reads at most the caller's column count. For example, columns 3 on a sheet of 10 columns
    // reads 0..2, and on a sheet of 2 columns only 0..1.
    const int usedCols = std::min<int>(columns, cols);
    for (unsigned int r = 0; r < rows; ++r) {
        for (int c = 0; c < usedCols; ++c) {
            FreeXL_CellValue v{};
            // The first cell FreeXL cannot give ends the read with its reason.
            if ((rc = freexl_get_cell_value(xls.handle, r, static_cast<unsigned short>(c), &v)) != FREEXL_OK) {
                error = FreeXlReason(rc);
                return false;
            }
            SheetCell cell;
            switch (v.type) {
            // Integers go into the same double as real numbers.
            case FREEXL_CELL_INT:
                cell.kind = SheetCell::Kind::Number;
                cell.number = v.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.kind = SheetCell::Kind::Number;
                cell.number = v.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // Dates and times come as text; they are no coordinates.
                cell.kind = SheetCell::Kind::Text;
                // A null text pointer becomes an empty text.
                cell.text = v.value.text_value ? v.value.text_value : "";
                break;
            // Empty cells and any other type skip the Set, so the cell stays absent from values.
            default: continue;
            }
            values.Set(static_cast<int>(r), c, std::move(cell));
        }
    }
    return true;
}
