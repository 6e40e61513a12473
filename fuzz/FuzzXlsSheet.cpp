// The .xls reading on any bytes: as a file, through our own check of its container and, when that passes,
// through the reader program (a process of its own: whatever FreeXL does with the file ends there, and
// comes back as a message); and as an answer of the reader program, through the answer reader and the
// point-list collector. Nothing may fault in this process, and a refused read leaves no values.
#include "FirstSheetCollector.h"
#include "FuzzSupport.h"
#include "SheetValues.h"
#include "XlsCellProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteBytes("in.xls", data, size);
    SheetValues values;
    std::string error;
    if (!ReadXlsFirstSheetValues(path, 7, values, error) && (values.RowCount() != 0 || error.empty())) std::abort();

    SheetValues collected;
    FirstSheetCollector collect(collected, 7);
    XlsCellStream answer;
    answer.Feed(std::string_view(reinterpret_cast<const char*>(data), size), [&](const XlsCellStream::Cell& c) {
        SheetCell cell;
        cell.kind = c.text ? SheetCell::Kind::Text : SheetCell::Kind::Number;
        if (c.text) cell.text = std::string(c.utf8);
        else cell.number = c.number;
        return collect.Add(static_cast<int>(c.row), c.column, std::move(cell));
    });
    return 0;
}
