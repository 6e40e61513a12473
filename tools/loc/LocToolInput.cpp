#include "LocToolInput.h"
#include "DnsPointReader.h"
#include "NumberText.h"
#include "SpreadsheetPointReader.h"
#include "UserPrompt.h"

namespace {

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

bool HavePoints(const std::string& path, const std::vector<C2DNokta>& points, IUserPrompt& prompt) {
    if (!points.empty()) return true;
    prompt.Error("\"" + path + "\" dosyasında nokta bulunamadı; LOC dosyası oluşturulmadı.");
    return false;
}

} // namespace

bool ReadDnsControlPoints(const std::string& path, const DatumZone& zone, IUserPrompt& prompt,
                          std::vector<C2DNokta>& points) {
    points.clear();
    if (!CheckInput(path, zone, prompt)) return false;
    DnsReadResult read = ReadDnsFile(path, zone);
    if (!read.opened) {
        prompt.Error("\"" + path + "\" dosyası açılamadı: " + read.error);
        return false;
    }
    if (read.unreadableLines > 0)
        prompt.Warning(FormatC("\"%s\" dosyasının nokta bölümünde okunamayan %d satır atlandı (ilki %d. satır).",
                               path.c_str(), read.unreadableLines, read.firstUnreadableLine));
    points = std::move(read.points);
    return HavePoints(path, points, prompt);
}

bool ReadSpreadsheetControlPoints(const std::string& path, const DatumZone& zone, IUserPrompt& prompt,
                                  std::vector<C2DNokta>& points) {
    points.clear();
    if (!CheckInput(path, zone, prompt)) return false;
    SpreadsheetReadResult read = ReadSpreadsheetPoints(path, zone);
    if (!read.read) {
        prompt.Error("\"" + path + "\" dosyası okunamadı: " + read.error + ".");
        return false;
    }
    points = std::move(read.points);
    return HavePoints(path, points, prompt);
}
