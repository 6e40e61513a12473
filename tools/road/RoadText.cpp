// Angle text of the Carlson centerline files and the output file names.
#include "RoadText.h"
#include "NumberText.h"
#include <cmath>
#include <filesystem>

// Writes degrees as DD.MMSS followed by eight digits of the fraction of a second, each part
// truncated; 45.5 gives "45.300000000000". It expects a value that is not negative, and callers
// pass fabs.
std::string FormatDmsAngle(double a) {
    const double d = std::trunc(a);
    const double m60 = (a - d) * 60.0;
    const double m = std::trunc(m60);
    const double s60 = (m60 - m) * 60.0;
    const double s = std::trunc(s60);
    const double f = s60 - s;
    std::string text = FormatC("%.0lf", d) + ".";
    // Degrees below 10 get a leading zero, so 5.5 gives "05.300000000000".
    if (d < 10) text = "0" + text;
    text += (m < 10 ? "0" : "") + FormatC("%.0lf", m);
    text += (s < 10 ? "0" : "") + FormatC("%.0lf", s);
    text += FormatC("%08lld", static_cast<long long>(std::trunc(f * 100000000.0)));
    return text;
}

std::string FormatRoadFixed(double value, int decimals) {
    std::string text = FormatC("%.*f", decimals, value);
    // A negative value that rounds to zero would print as "-0.000"; the minus is dropped so it
    // prints "0.000".
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

namespace {

size_t NameStart(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

std::string GetFileTitleNoExt(const std::string& path) {
    const std::string name = path.substr(NameStart(path));
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string ReplaceFileExtension(const std::string& path, const std::string& ext) {
    const size_t start = NameStart(path);
    const size_t dot = path.rfind('.');
    // A dot before the start of the name belongs to a folder, so ext is appended. ext is used as
    // given, dot included: "C:/a.b/road" with ".cl" gives "C:/a.b/road.cl".
    if (dot == std::string::npos || dot < start) return path + ext;
    return path.substr(0, dot) + ext;
}

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

double CarlsonAngleValue(double grads, bool rightHand) {
    const double degrees = grads * 0.9;
    std::string text = FormatDmsAngle(std::fabs(degrees));
    if (degrees < 0) text = "-" + text;
    double value = 0;
    ParseDouble(text, value);
    return rightHand ? -value : value;
}

std::string InputReadReason(const std::string& path, const std::string& reason) {
    std::error_code ec;
    // The error_code overloads do not throw; if the check itself fails, exists returns false and
    // the file is reported as not found.
    if (!std::filesystem::exists(path, ec)) return "dosya bulunamadı";
    if (std::filesystem::is_directory(path, ec)) return "bu bir klasör";
    return reason;
}
