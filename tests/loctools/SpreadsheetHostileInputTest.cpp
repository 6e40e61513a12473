// Workbooks built to hurt the control-point tool. .xls: containers that FreeXL would read past its memory
// (a directory entry whose name claims 65,535 bytes) or loop in are refused by our own check before the
// helper runs; numbers that are not finite are refused with the cell's name; a reader process that
// crashes, hangs or answers nonsense ends alone and the user gets a message. .xlsx: sheets of a million
// rows are read only down to the end of the point list, or refused, in bounded memory.
#include "LocToolInput.h"
#include "LocZoneChoice.h"
#include "MemoryLimit.h"
#include "ScriptedDoubles.h"
#include "SpreadsheetPointReader.h"
#include "TempFolder.h"
#include "FirstSheetCollector.h"
#include "XlsCellProtocol.h"
#include "XlsFirstSheet.h"
#include "XlsxBuilder.h"
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/loc/" + name; }
const DatumZone& Zone33() { return *LocZoneForMeridian("33"); }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put16(std::string& s, size_t at, uint16_t v) {
    s[at] = char(v & 0xFF);
    s[at + 1] = char(v >> 8);
}
void Put32(std::string& s, size_t at, uint32_t v) {
    Put16(s, at, uint16_t(v & 0xFFFF));
    Put16(s, at + 2, uint16_t(v >> 16));
}
uint32_t Get32(const std::string& s, size_t at) {
    return uint32_t((unsigned char)s[at]) | uint32_t((unsigned char)s[at + 1]) << 8 |
           uint32_t((unsigned char)s[at + 2]) << 16 | uint32_t((unsigned char)s[at + 3]) << 24;
}

// The message the tool shows for the file, or "" when it read points.
std::string WhatTheUserIsTold(const std::string& path) {
    ScriptedPrompt prompt;
    std::vector<C2DNokta> points;
    if (ReadSpreadsheetControlPoints(path, Zone33(), prompt, points)) return "";
    return prompt.shown.empty() ? "(nothing)" : prompt.shown[0].text;
}

} // namespace

// points.xls (written by xlwt) has 512-byte sectors: the allocation table in sector 8, the directory in
// sector 9 (entry 0 the root, entry 1 "Workbook", 4096 bytes in sectors 0 to 7). Each case changes a few
// bytes of it; FreeXL itself is never reached by a file that fails the check.
TEST(SpreadsheetHostileInput, XlsContainersAreCheckedBeforeTheReaderRuns) {
    const std::string good = ReadBytes(Fixture("points.xls"));
    ASSERT_EQ(good.size(), 5632u);
    const size_t fat = 512 + 8 * 512, directory = 512 + 9 * 512;
    ASSERT_EQ(Get32(good, 76), 8u);
    ASSERT_EQ(Get32(good, 48), 9u);
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
        const char* told;  // what follows "dosyası okunamadı: "
    };
    const Case cases[] = {
        {"a name of 65535 bytes (FreeXL reads 64 KB past its buffer)",
         [&](std::string& f) { Put16(f, directory + 128 + 64, 0xFFFF); }, "dizin kaydı 1: ad uzunluğu 65535 bayt"},
        {"an unused entry's name of 66 bytes", [&](std::string& f) { Put16(f, directory + 3 * 128 + 64, 66); },
         "dizin kaydı 3: ad uzunluğu 66 bayt"},
        {"a workbook chain that loops", [&](std::string& f) { Put32(f, fat + 4 * 5, 2); }, "dizin kaydı 1: akış zinciri geçersiz"},
        {"a workbook chain that leaves the file", [&](std::string& f) { Put32(f, fat + 4 * 5, 5000); },
         "dizin kaydı 1: akış zinciri geçersiz"},
        {"a workbook shorter than its chain", [&](std::string& f) { Put32(f, directory + 128 + 120, 9000); },
         "dizin kaydı 1: akış zinciri geçersiz"},
        {"a directory that loops", [&](std::string& f) { Put32(f, fat + 4 * 9, 9); }, "dizin zinciri geçersiz ya da dizin çok büyük"},
        {"an allocation table outside the file", [&](std::string& f) { Put32(f, 76, 700); },
         "sektör tablosu dosyanın dışında"},
        {"no workbook stream", [&](std::string& f) { f[directory + 128] = 'X'; }, "dosyada çalışma kitabı akışı yok"},
        {"an entry of unknown type", [&](std::string& f) { f[directory + 128 + 66] = 7; }, "dizin kaydı 1: bilinmeyen tür 7"},
        {"a link to no entry", [&](std::string& f) { Put32(f, directory + 128 + 68, 40); }, "dizin kaydı 1: bağlantısı geçersiz"},
        {"a sector size of 1024", [&](std::string& f) { Put16(f, 30, 10); }, "bileşik belge başlığı geçersiz"},
        {"cut after the header", [&](std::string& f) { f.resize(700); }, "dosya yarıda kesilmiş"},
    };
    testsupport::TempFolder dir("xls_container");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        c.change(bytes);
        const std::string path = dir.File("bad.xls", bytes);
        EXPECT_EQ(WhatTheUserIsTold(path), "\"" + path + "\" dosyası okunamadı: bir Excel 97-2003 (*.xls) dosyası "
                                           "değil ya da bozuk (" + c.told + ").");
    }
    // The findings as they were reported, and a workbook that LibreOffice wrote (its small workbook stream
    // lives in the mini stream), which reads as the others do.
    const std::string finding = Fixture("hostile/freexl_iconv_stack_underflow.xls");
    EXPECT_NE(WhatTheUserIsTold(finding).find("bir Excel 97-2003 (*.xls) dosyası değil ya da bozuk"),
              std::string::npos);
    // A cell holding a number that is not finite is read; its row is skipped and told as unreadable
    // (SpreadsheetReaderTest.SkippedRowsAreToldBeforeTheSaveDialog).
    EXPECT_EQ(WhatTheUserIsTold(Fixture("hostile/name_nan.xls")), "");
    EXPECT_EQ(WhatTheUserIsTold(Fixture("hostile/y_nan.xls")), "");
    // Found by fuzzing: sound containers whose workbook stream makes FreeXL read past its buffer. It
    // happens in the reader program, and how that program ends depends on its build: the plain one reads on
    // and gives up (FreeXL's error -2), an address-sanitised one reports the over-read and exits with an
    // error of its own, or it may die of a signal. Whichever way it fails, the application stays up and
    // the user reads, in Turkish, that the file could not be read because the reader failed on it.
    const char* readerFailures[] = {"(FreeXL hata kodu -2).", "okuyucusu çöktü (sinyal",
                                    "Excel 97-2003 okuyucusu dosyayı sonuna kadar okuyamadı; dosya bozuk olabilir.",
                                    "Excel 97-2003 okuyucusunun yanıtı bozuk.",
                                    "Excel 97-2003 okuyucusunun yanıtı okunamadı."};
    for (const char* name : {"hostile/freexl_heap_overread.xls", "hostile/freexl_helper_overread.xls"}) {
        SCOPED_TRACE(name);
        const std::string overread = WhatTheUserIsTold(Fixture(name));
        EXPECT_EQ(overread.rfind("\"" + Fixture(name) + "\" dosyası okunamadı: ", 0), 0u) << overread;
        EXPECT_TRUE(std::any_of(std::begin(readerFailures), std::end(readerFailures),
                                [&](const char* f) { return overread.find(f) != std::string::npos; }))
            << overread;
    }
    const SpreadsheetReadResult office = ReadSpreadsheetPoints(Fixture("points_libreoffice.xls"), Zone33());
    ASSERT_TRUE(office.read) << office.error;
    ASSERT_EQ(office.points.size(), 4u);
    EXPECT_EQ(office.points[2].m_strName, "Ğüşİ&<1");
    EXPECT_EQ(office.points[3].m_dX, 4398765.4321);
}

// Stand-ins for the reader program show what the application does with every way the real one can fail:
// it ends alone, and the user is told why; nothing of a failed answer is used.
TEST(SpreadsheetHostileInput, ReaderProcessFaultsReachTheUserAsMessages) {
    testsupport::TempFolder dir("xls_reader");
    std::string row3;  // a point row as the reader writes it
    xlsprotocol::AppendText(row3, 2, 0, "P1");
    for (uint16_t c = 1; c < 7; ++c) xlsprotocol::AppendNumber(row3, 2, c, 1000.0 + c);
    std::string nan;
    xlsprotocol::AppendText(nan, 2, 0, "P1");
    xlsprotocol::AppendNumber(nan, 2, 1, std::numeric_limits<double>::quiet_NaN());
    std::string outOfOrder = row3;
    xlsprotocol::AppendNumber(outOfOrder, 1, 0, 5);
    std::string failure, end, afterEnd;
    xlsprotocol::AppendFailure(failure, -2);
    xlsprotocol::AppendEnd(end);
    afterEnd = row3 + end + row3;
    std::string lastRowThenBlank = row3 + end;

    struct Case {
        const char* what;
        std::string answer;  // what the stand-in writes
        const char* then;    // shell commands after writing it
        const char* told;    // "" when the points are read
    };
    const Case cases[] = {
        {"a sound answer", lastRowThenBlank, "exit 0", ""},
        {"crashes halfway", row3.substr(0, 20), "kill -SEGV $$",
         "dosya okunurken Excel 97-2003 okuyucusu çöktü (sinyal 11); dosya bozuk olabilir"},
        {"aborts after a sound start", row3, "kill -ABRT $$",
         "dosya okunurken Excel 97-2003 okuyucusu çöktü (sinyal 6); dosya bozuk olabilir"},
        {"stops without its end mark", row3, "exit 0",
         "Excel 97-2003 okuyucusu dosyayı sonuna kadar okuyamadı; dosya bozuk olabilir"},
        {"answers nonsense", "Q", "exit 0", "Excel 97-2003 okuyucusunun yanıtı bozuk"},
        {"rows out of order", outOfOrder + end, "exit 0", "Excel 97-2003 okuyucusunun yanıtı bozuk"},
        {"more after the end", afterEnd, "exit 0", "Excel 97-2003 okuyucusunun yanıtı bozuk"},
        {"the library's error", failure, "exit 0",
         "bir Excel 97-2003 (*.xls) dosyası değil ya da bozuk (FreeXL hata kodu -2)"},
        {"a protected workbook", "P", "exit 0", "dosya parola ile korunuyor"},
        {"hangs", "", "exec sleep 20", "dosyanın okunması çok uzun sürdü; dosya bozuk olabilir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.File("answer.bin", c.answer);
        const std::string program = dir.File("reader.sh", "#!/bin/sh\ncat '" + dir.Path("answer.bin") + "'\n" +
                                                              c.then + "\n");
        ::chmod(program.c_str(), 0755);
        SheetValues values;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = ReadXlsFirstSheetWithReader(program, Fixture("points.xls"), 7, values, error,
                                                    std::chrono::milliseconds(500));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
        if (!*c.told) {
            ASSERT_TRUE(ok) << error;
            EXPECT_EQ(values.At(2, 0).text, "P1");
            EXPECT_EQ(values.At(2, 6).number, 1006.0);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, c.told);
            EXPECT_EQ(values.RowCount(), 0);
        }
    }
    // A number that is not finite comes through as it is, for the point reader to skip and tell.
    {
        dir.File("answer.bin", nan + end);
        const std::string program = dir.File("reader.sh", "#!/bin/sh\ncat '" + dir.Path("answer.bin") + "'\n");
        ::chmod(program.c_str(), 0755);
        SheetValues values;
        std::string error;
        ASSERT_TRUE(ReadXlsFirstSheetWithReader(program, Fixture("points.xls"), 7, values, error)) << error;
        EXPECT_EQ(values.At(2, 0).text, "P1");
        EXPECT_TRUE(std::isnan(values.At(2, 1).number));
    }
    SheetValues values;
    std::string error;
    EXPECT_FALSE(ReadXlsFirstSheetWithReader(dir.Path("no-such-reader"), Fixture("points.xls"), 7, values, error));
    EXPECT_NE(error.find("başlatılamadı"), std::string::npos) << error;
}

// An .xlsx sheet of 1,048,576 rows: the tool reads down to the end of the point list only, so four points
// above a million rows of other data read at once in a few megabytes; a list that runs past row 65,536
// is refused with a message, also in bounded memory.
TEST(SpreadsheetHostileInput, MillionRowSheetsAreReadDownToTheListsEndOnly) {
    testsupport::TempFolder dir("xlsx_rows");
    const auto sheet = [](int points) {
        int next = 0;
        return testsupport::DeflatedStream("", [=](std::string& piece) mutable {
            if (next == 0) piece = std::string(testsupport::kSheetHead) + "<sheetData>";
            for (int n = 0; n < 20000 && next < 1048576; ++n) {
                const std::string r = std::to_string(++next);
                if (next >= 3 && next < 3 + points)
                    piece += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>P" + r +
                             "</t></is></c><c><v>458123.456</v></c><c><v>4412345.678</v></c><c><v>85.1</v></c>"
                             "<c><v>1001.25</v></c><c><v>2002.5</v></c><c><v>58.2</v></c></row>";
                else
                    piece += "<row r=\"" + r + "\"><c r=\"B" + r + "\"><v>" + r + "</v></c></row>";
            }
            if (next < 1048576) return true;
            piece += "</sheetData></worksheet>";
            return false;
        });
    };
    const std::string tail = dir.Path("tail.xlsx"), all = dir.Path("all.xlsx");
    testsupport::WriteZipFile(tail, testsupport::XlsxPackageAround(sheet(4)));
    testsupport::WriteZipFile(all, testsupport::XlsxPackageAround(sheet(1048576)));

    EXPECT_EQ(testsupport::RunWithMemoryLimit(32ull << 20, [&] {
        const SpreadsheetReadResult r = ReadSpreadsheetPoints(tail, Zone33());
        return r.read && r.points.size() == 4 && r.points[3].m_strName == "P6";
    }), 0);
    EXPECT_EQ(testsupport::RunWithMemoryLimit(128ull << 20, [&] {
        const SpreadsheetReadResult r = ReadSpreadsheetPoints(all, Zone33());
        return !r.read && r.error == "nokta listesi 65536. satırı geçiyor; en çok 65536 satır okunur";
    }), 0);
}

// Reading stops where the point list ends; that must never change what the tool makes of a sheet. For
// thousands of small random sheets (names, blank texts, numbers, texts in number columns, empty cells,
// rows left out) the points and the message from the cells the collector kept are those from every cell.
TEST(SpreadsheetHostileInput, StoppingAtTheListsEndChangesNothingTheToolReads) {
    std::mt19937 random(20261212);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int sheet = 0; sheet < 3000; ++sheet) {
        SheetValues all, kept;
        FirstSheetCollector collect(kept, kControlPointColumns);
        bool collecting = true;
        const int rows = 2 + pick(10);
        for (int r = 0; r < rows; ++r) {
            if (pick(8) == 0) continue;  // a row with no cells at all
            for (int c = 0; c < 9; ++c) {
                SheetCell cell;
                switch (pick(c == 0 ? 5 : 6)) {
                case 0: continue;
                case 1: cell.kind = SheetCell::Kind::Text; cell.text = pick(2) ? " " : ""; break;
                case 2: cell.kind = SheetCell::Kind::Text; cell.text = "N" + std::to_string(r); break;
                case 3: cell.kind = SheetCell::Kind::Number; cell.number = 10 * r + c; break;
                default:
                    cell.kind = SheetCell::Kind::Number;
                    cell.number = c == 1 ? 450000 + r : c == 2 ? 4400000 + r : r + 0.5;
                }
                all.Set(r, c, cell);
                if (collecting) collecting = collect.Add(r, c, cell);
            }
        }
        ASSERT_TRUE(collect.Error().empty()) << collect.Error();
        const SpreadsheetReadResult a = ReadControlPointRows(all, Zone33());
        const SpreadsheetReadResult b = ReadControlPointRows(kept, Zone33());
        ASSERT_EQ(a.read, b.read) << sheet;
        ASSERT_EQ(a.error, b.error) << sheet;
        ASSERT_EQ(a.points.size(), b.points.size()) << sheet;
        for (size_t i = 0; i < a.points.size(); ++i) {
            EXPECT_EQ(a.points[i].m_strName, b.points[i].m_strName);
            EXPECT_EQ(a.points[i].m_dY, b.points[i].m_dY);
            EXPECT_EQ(a.points[i].m_dLocalZ, b.points[i].m_dLocalZ);
        }
    }
}
