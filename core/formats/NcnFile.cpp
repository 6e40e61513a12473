/*
 * Builds Netcad NCN text from point records or output points. Both NcnLine overloads feed the
 * shared PointLine formatter, NcnText joins the lines with CR LF, and WriteNcnFile passes the
 * finished text to WriteFileStaged. Each field is converted from UTF-8 to code page 1254 just
 * before formatting.
 */
#include "NcnFile.h"
#include "CGPSNokta.h"
#include "NumberText.h"
#include "OutputPoint.h"
#include "StagedFile.h"
#include "TextCodec.h"

std::string TrimTrailingSpace(const std::string& text) {
    // Example: "K12 \t\r\n" gives "K12". A text made only of white space has no match (npos) and
    // gives an empty string.
    const size_t end = text.find_last_not_of(" \t\r\n\v\f");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

namespace {

std::string PointLine(const std::string& utf8Name, double easting, double northing, float height,
                      const std::string& utf8Code) {
    const std::string name = EncodeCp1254(utf8Name);
    // Only the code is trimmed. The name keeps its blanks and is right-aligned by %10s.
    const std::string code = EncodeCp1254(TrimTrailingSpace(utf8Code));
    return FormatC("%10s  %.3lf  %.3lf  %.3f 0 \"%s\"", name.c_str(), easting, northing, static_cast<double>(height),
                   code.c_str());
}

} // namespace

std::string NcnLine(const CGPSNokta& p) {
    return PointLine(p.m_strName, p.m_dEasting, p.m_dNorthing, p.m_fHeight, p.m_strCode);
}

std::string NcnLine(const OutputPoint& p) {
    return PointLine(p.m_strName, p.m_dEasting, p.m_dNorthing, p.m_fHeight, p.m_strCode);
}

std::string NcnDepthLine(const CGPSNokta& p) {
    const std::string name = EncodeCp1254(p.m_strName);
    return FormatC("%10s  %.3lf  %.3lf  %.3f 0 \"%.3f\"", name.c_str(), p.m_dEasting, p.m_dNorthing,
                   static_cast<double>(p.m_fBottomHeight), static_cast<double>(p.m_fDepth));
}

std::string NcnText(const std::vector<const CGPSNokta*>& points, bool depth) {
    std::string text;
    text.reserve(points.size() * 64);
    for (const CGPSNokta* p : points) {
        // Null entries are skipped, so they leave no line behind.
        if (!p) continue;
        text += depth ? NcnDepthLine(*p) : NcnLine(*p);
        text += "\r\n";
    }
    return text;
}

std::string NcnText(const std::vector<OutputPoint>& points) {
    std::string text;
    text.reserve(points.size() * 64);
    for (const OutputPoint& p : points) {
        text += NcnLine(p);
        text += "\r\n";
    }
    return text;
}

bool WriteNcnFile(const std::string& path, const std::vector<const CGPSNokta*>& points, bool depth,
                  std::string& error) {
    // The whole text is built in memory before WriteFileStaged is called.
    return WriteFileStaged(path, NcnText(points, depth), error);
}

bool WriteNcnFile(const std::string& path, const std::vector<OutputPoint>& points, std::string& error) {
    return WriteFileStaged(path, NcnText(points), error);
}
