/*
 * Runs the reading step of both LOC tools. Each entry point clears the output, checks that a file
 * and a zone were chosen, reads the points with the DNS or the spreadsheet reader, warns once
 * about passed-over lines, then moves the points out and fails when none remain. Every problem
 * reaches the user through the prompt, so a false return needs no further message from the caller.
 */
#include "LocToolInput.h"
#include "DnsPointReader.h"
#include "NumberText.h"
#include "SpreadsheetPointReader.h"
#include "UserPrompt.h"

namespace {

// The choices are checked in dialog order, so a missing file is reported before a missing zone and
// only one error is shown.
bool CheckInput(const std::string& path, const DatumZone& zone, IUserPrompt& prompt) {
    if (path.empty()) {
        prompt.Error("Dönüştürülecek dosya seçilmedi.");
        return false;
    }
    if (!zone.IsValid()) {
        prompt.Error("Dilim orta meridyeni seçilmedi.");
        return false;
    }
    return true;
}

// The warning about passed-over lines, shown before the save dialog: the unreadable ones (unreadableLead
// names the file and the count), then the points outside the zone. Nothing when none was passed over.
void WarnSkipped(IUserPrompt& prompt, const std::string& path, const std::string& unreadableLead,
                 const SkippedLines& unreadable, const SkippedLines& outside, const DatumZone& zone) {
    std::string text;
    if (!unreadable.Empty()) text = unreadableLead + unreadable.FirstText() + ".";
    if (!outside.Empty()) {
        // When the unreadable part is absent, the outside part opens its own sentence with the
        // file name; otherwise it continues that sentence with " Seçilen".
        text += text.empty() ? "\"" + path + "\" dosyasında seçilen" : " Seçilen";
        text += FormatC(" dilimin (orta meridyen %g) dışında kalan %d nokta atlandı", zone.m_fCentralMeridian,
                        outside.Count()) +
                outside.FirstText() + ".";
    }
    if (!text.empty()) prompt.Warning(text);
}

bool HavePoints(const std::string& path, const std::vector<C2DNokta>& points, IUserPrompt& prompt) {
    if (!points.empty()) return true;
    prompt.Error("\"" + path + "\" dosyasında nokta bulunamadı; LOC dosyası oluşturulmadı.");
    return false;
}

} // namespace

bool ReadDnsControlPoints(const std::string& path, const DatumZone& zone, IUserPrompt& prompt,
                          std::vector<C2DNokta>& points) {
    // Cleared first so that every false return leaves points empty rather than holding an earlier
    // read.
    points.clear();
    if (!CheckInput(path, zone, prompt)) return false;
    DnsReadResult read = ReadDnsFile(path, zone);
    if (!read.opened) {
        prompt.Error("\"" + path + "\" dosyası açılamadı: " + read.error);
        return false;
    }
    // The warning comes before HavePoints, so when no point survived the user first learns which
    // lines were passed over and then sees the empty-file error.
    WarnSkipped(prompt, path,
                FormatC("\"%s\" dosyasının nokta bölümünde okunamayan %d satır atlandı", path.c_str(),
                        read.unreadable.Count()),
                read.unreadable, read.outsideZone, zone);
    // Moved only after the warning; this is what the tool writes, in the reader's order.
    points = std::move(read.points);
    return HavePoints(path, points, prompt);
}

bool ReadSpreadsheetControlPoints(const std::string& path, const DatumZone& zone, IUserPrompt& prompt,
                                  std::vector<C2DNokta>& points) {
    points.clear();
    if (!CheckInput(path, zone, prompt)) return false;
    SpreadsheetReadResult read = ReadSpreadsheetPoints(path, zone);
    // read is false both when the workbook could not be opened and when a D to G cell of a point
    // row is not a number; in both cases read.error holds the reason.
    if (!read.read) {
        prompt.Error("\"" + path + "\" dosyası okunamadı: " + read.error + ".");
        return false;
    }
    WarnSkipped(prompt, path,
                FormatC("\"%s\" dosyasında adı ya da koordinatı okunamayan %d satır atlandı", path.c_str(),
                        read.unreadable.Count()),
                read.unreadable, read.outsideZone, zone);
    points = std::move(read.points);
    return HavePoints(path, points, prompt);
}
