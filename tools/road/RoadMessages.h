// The road tools' messages to the user (UTF-8; shown through IUserPrompt). A refusal names the file, the
// line where there is one, what was refused and that nothing was written (Refusal).
#pragma once
#include <string>

namespace RoadMessages {

inline const char* const kFileProblem = "Dosya problemi";
inline const char* const kTransitionNames = "geçiş bölümü nokta isimlerinde sorun var";
inline const char* const kSuccessTail = " dosyası başarıyla oluşturuldu";

inline const char* const kNothingWritten = "Hiçbir dosya oluşturulmadı.";

// What was refused (a sentence ending in "!" or "."), with the file, the line when it is above 0, and
// that nothing was written: "<path> dosyası, 12. satır: ... Hiçbir dosya oluşturulmadı."
inline std::string Refusal(const std::string& path, int line, const std::string& what) {
    std::string text = "<" + path + "> dosyası";
    if (line > 0) text += ", " + std::to_string(line) + ". satır";
    return text + ": " + what + " " + kNothingWritten;
}
// The input file cannot be read at all (missing, a folder, too large).
inline std::string FileProblem(const std::string& path, const std::string& reason) {
    return std::string(kFileProblem) + ": <" + path + "> dosyası okunamadı (" + reason + "). " + kNothingWritten;
}
inline std::string NotKtb(const std::string& path) {
    return "<" + path + "> geçerli bir NetCad KTB dosyası değil! " + kNothingWritten;
}
inline std::string NotSection(const std::string& path) {
    return "<" + path + "> geçerli bir NetCad KSE/KSP dosyası değil! " + kNothingWritten;
}
inline std::string BadStartChainage(const std::string& found) {
    return "$KM0 satırından sonra başlangıç kilometresi okunamadı (" +
           (found.empty() ? std::string("satır boş") : "\"" + found + "\" bir sayı değil") + ")!";
}
inline std::string NoStartChainageLine() { return "$KM0 satırından sonra başlangıç kilometresi yazılmamış!"; }
// A section holds more records than the tools convert: where ("Yatay bölümde"), what ("nokta").
inline std::string TooManyRecords(const char* where, const char* what, int limit) {
    return std::string(where) + " çok fazla " + what + " var; en çok " + std::to_string(limit) + " " + what +
           " dönüştürülür!";
}
inline std::string TooFewPoints() { return "Yatay bölümde en az iki nokta olmalı!"; }
inline std::string ExtraTransitionLines() {
    return "geçiş bölümünde yatay noktalardan fazla satır var!";
}
// A transition line that does not name its intersection point.
inline std::string TransitionName(const std::string& written, const std::string& expected) {
    return std::string(kTransitionNames) + " (\"" + written + "\" yazılmış, yatay bölümdeki sırasıyla \"" +
           expected + "\" olmalı).";
}
// A line of a KTB section that cannot be read in full: the file, the line number, the section and point
// (what) and why; nothing is written.
inline std::string UnreadableLine(const std::string& path, int line, const std::string& what,
                                  const std::string& reason) {
    return "<" + path + "> dosyasının " + std::to_string(line) + ". satırı okunamadı (" + what + "): " + reason +
           ". Hiçbir dosya oluşturulmadı.";
}
inline std::string NegativeRadius(const std::string& name) {
    return name + " noktasının yarıçapı negatif olamaz!";
}
inline std::string NegativeTransition(const std::string& name) {
    return name + " noktasının geçiş eğrisi boyu negatif olamaz!";
}
inline std::string SamePlace(const std::string& a, const std::string& b) {
    return a + " ve " + b + " noktaları aynı yerde, doğrultu hesaplanamıyor!";
}
// A transition curve needs a radius and a deflection.
inline std::string ZeroRadius(const std::string& name) {
    return name + " noktasının yarıçapı sıfır, geçiş eğrisi hesaplanamıyor!";
}
inline std::string ZeroDeflection(const std::string& name) {
    return name + " noktasında sapma açısı sıfır, geçiş eğrisi hesaplanamıyor!";
}
inline std::string Reversal(const std::string& name) {
    return name + " noktasında yol geri dönüyor (sapma açısı 200 grad), kurb hesaplanamıyor!";
}
inline std::string TransitionsTooLong(const std::string& name) {
    return name + " noktasında geçiş eğrileri sapma açısına sığmıyor!";
}
inline std::string TangentsOverlap(const std::string& name) {
    return name + " noktasının kurbu komşu kurba ya da yolun ucuna taşıyor!";
}
inline std::string NotFinite(const std::string& name) {
    return name + " noktasının hesabı geçersiz bir değer verdi!";
}
// Lines of a section file that were passed over, told before the save dialog; lines is the list of
// SkippedLines::LinesText ("3., 5. ve 9. satırlar").
inline std::string SkippedSectionLines(const std::string& path, int count, const std::string& lines) {
    return "<" + path + "> dosyasında okunamayan " + std::to_string(count) + " satır atlandı (" + lines + ").";
}
inline std::string ReplaceExisting(const std::string& path) {
    return "<" + path + "> dosyası zaten var. Üzerine yazılsın mı?";
}

} // namespace RoadMessages
