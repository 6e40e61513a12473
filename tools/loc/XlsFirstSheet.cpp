// The first sheet of a ".xls" workbook (BIFF in a compound file). The container is checked here first
// (XlsCompoundFile); FreeXL then reads the sheet in the helper program vemira-xls-reader, a process of its
// own, whose answer is read back here record by record (XlsCellProtocol). A helper that crashes, runs
// too long or answers nonsense ends alone; the user is told, and nothing of the answer is used.
#include "XlsFirstSheet.h"
#include "FirstSheetCollector.h"
#include "HelperProcess.h"
#include "NumberText.h"
#include "SheetValues.h"
#include "XlsCellProtocol.h"
#include "XlsCompoundFile.h"
#include <climits>
#include <freexl.h>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "vemira-xls-reader";
// Far more than the cells of a control-point list take; an answer that grows past it is refused.
constexpr size_t kMaxAnswer = size_t(256) << 20;

// FreeXL's error codes (freexl.h; only its constants are used here) as the user reads them.
std::string FreeXlReason(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return "dosya bulunamadı ya da okunamıyor";
    case FREEXL_INSUFFICIENT_MEMORY: return "bellek yetersiz";
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "dosyada çalışma sayfası yok";
    default: return FormatC("bir Excel 97-2003 (*.xls) dosyası değil ya da bozuk (FreeXL hata kodu %d)", code);
    }
}

bool Executable(const std::string& path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

// The helper: beside the running program, in the helpers' folder of the installation the program runs
// from (bin/../libexec/vemiragnss), in the configured installation, or where the build put it.
std::string ReaderProgram() {
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string folder(self, static_cast<size_t>(n));
        folder.erase(folder.find_last_of('/') + 1);
        if (Executable(folder + kProgram)) return folder + kProgram;
        if (Executable(folder + "../libexec/vemiragnss/" + kProgram)) return folder + "../libexec/vemiragnss/" + kProgram;
    }
#ifdef VEMIRA_XLS_READER_INSTALLED
    if (Executable(VEMIRA_XLS_READER_INSTALLED)) return VEMIRA_XLS_READER_INSTALLED;
#endif
#ifdef VEMIRA_XLS_READER_BUILT
    if (Executable(VEMIRA_XLS_READER_BUILT)) return VEMIRA_XLS_READER_BUILT;
#endif
    return {};
}

} // namespace

bool ReadXlsFirstSheetValues(const std::string& path, int columns, SheetValues& values, std::string& error) {
    values = SheetValues{};
    if (!CheckXlsCompoundFile(path, error)) return false;
    const std::string program = ReaderProgram();
    if (program.empty()) {
        error = std::string("Excel 97-2003 okuyucusu (") + kProgram + ") bulunamadı; program eksik kurulmuş";
        return false;
    }
    return ReadXlsFirstSheetWithReader(program, path, columns, values, error);
}

bool ReadXlsFirstSheetWithReader(const std::string& program, const std::string& path, int columns, SheetValues& values,
                                 std::string& error, std::chrono::milliseconds timeLimit) {
    values = SheetValues{};
    HelperProcess helper;
    if (!helper.Start(program, {path, std::to_string(columns)}, error)) return false;

    const auto refuse = [&](std::string why) {
        helper.Kill();
        values = SheetValues{};
        error = std::move(why);
        return false;
    };
    FirstSheetCollector collect(values, columns);
    XlsCellStream answer;
    const auto visit = [&](const XlsCellStream::Cell& c) {
        SheetCell cell;
        cell.kind = c.text ? SheetCell::Kind::Text : SheetCell::Kind::Number;
        if (c.text) cell.text = std::string(c.utf8);
        else cell.number = c.number;
        return collect.Add(static_cast<int>(c.row), c.column, std::move(cell));
    };
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    size_t total = 0;
    std::string piece;
    for (;;) {
        const HelperProcess::Read read = helper.ReadSome(piece, deadline);
        if (read == HelperProcess::Read::TimedOut)
            return refuse("dosyanın okunması çok uzun sürdü; dosya bozuk olabilir");
        if (read == HelperProcess::Read::Failed) return refuse("Excel 97-2003 okuyucusunun yanıtı okunamadı");
        if (read == HelperProcess::Read::End) break;
        if ((total += piece.size()) > kMaxAnswer) return refuse("sayfa çok büyük");
        if (answer.Feed(piece, visit)) continue;
        if (answer.CurrentState() != XlsCellStream::State::Stopped) break;
        // The collector has what it needs (the list ended) or refused a cell.
        if (!collect.Error().empty()) return refuse(collect.Error());
        helper.Kill();
        return true;
    }
    const int status = helper.Wait();
    switch (answer.CurrentState()) {
    case XlsCellStream::State::Ended: return true;
    case XlsCellStream::State::Failed: return refuse(FreeXlReason(answer.FailureCode()));
    case XlsCellStream::State::Password: return refuse("dosya parola ile korunuyor");
    case XlsCellStream::State::Broken: return refuse("Excel 97-2003 okuyucusunun yanıtı bozuk");
    default: break;
    }
    if (status > 128)
        return refuse(FormatC("dosya okunurken Excel 97-2003 okuyucusu çöktü (sinyal %d); dosya bozuk olabilir",
                              status - 128));
    return refuse("Excel 97-2003 okuyucusu dosyayı sonuna kadar okuyamadı; dosya bozuk olabilir");
}
