// The road tools' messages to the user (UTF-8; shown through IUserPrompt).
#pragma once
#include <string>

namespace RoadMessages {

inline const char* const kFileProblem = "Dosya problemi";
inline const char* const kTransitionNames = "geçiş bölümü nokta isimlerinde sorun var";
inline const char* const kSuccessTail = " dosyası başarıyla oluşturuldu";

inline std::string NotKtb(const std::string& path) {
    return "<" + path + "> geçerli bir NetCad KTB dosyası değil!";
}
inline std::string NotSection(const std::string& path) {
    return "<" + path + "> geçerli bir NetCad KSE/KSP dosyası değil!";
}
inline std::string BadStartChainage() { return "$KM0 satırından sonra başlangıç kilometresi okunamadı!"; }
inline std::string TooFewPoints() { return "Yatay bölümde en az iki nokta olmalı!"; }
inline std::string ExtraTransitionLines() {
    return "geçiş bölümünde yatay noktalardan fazla satır var!";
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
// Lines of a section file that were passed over, told before the save dialog.
inline std::string SkippedSectionLines(const std::string& path, int count, int firstLine) {
    return "<" + path + "> dosyasında okunamayan " + std::to_string(count) + " satır atlandı (ilki " +
           std::to_string(firstLine) + ". satır).";
}
inline std::string ReplaceExisting(const std::string& path) {
    return "<" + path + "> dosyası zaten var. Üzerine yazılsın mı?";
}

} // namespace RoadMessages
