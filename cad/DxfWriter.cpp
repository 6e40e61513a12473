/*
 * Writes a CadDrawing as R12 DXF. dxflib's section and table writers drive a BufferWriter subclass
 * of DL_WriterA, which formats each group code and value into the ReplacingFile's buffer. Write
 * encodes the layer names to code page 1254 once, then writes the header, tables, an empty blocks
 * section, the entities and EOF in that order. The target file is replaced only when Commit
 * succeeds.
 */
#include "DxfWriter.h"
#include "CadDrawing.h"
#include "ReplacingFile.h"
#include "TextCodec.h"
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <dxflib/dl_dxf.h>
#include <vector>

namespace {

// dxflib's group codes and values, written in large blocks through a ReplacingFile: dxflib's own file
// writer formats every number slowly and reports no write error. Reals are written in fixed notation with the fewest digits that
// read back to the same double, in the C locale whatever the process locale is; lines end CR LF.
class BufferWriter : public DL_WriterA {
public:
    // The base gets /dev/null as its file name. Every overridden method appends to file.Buffer()
    // instead.
    BufferWriter(DL_Codes::version version, ReplacingFile& file)
        : DL_WriterA("/dev/null", version), m_file(file), m_text(file.Buffer()) {}

    // to_chars in fixed notation without a precision gives the shortest digits that read back to
    // the same double, independent of locale. If it fails, as for a value too long for 64
    // characters, 0.000000 is written. A whole number gets ".0", so 500000 becomes "500000.0".
    void dxfReal(int gc, double value) const override {
        Code(gc);
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        if (ec != std::errc()) end = buf + std::snprintf(buf, sizeof buf, "%.6f", 0.0);
        m_text.append(buf, end);
        if (std::find(buf, end, '.') == end) m_text += ".0";
        m_text += "\r\n";
    }
    void dxfInt(int gc, int value) const override {
        Code(gc);
        m_text += std::to_string(value);
        m_text += "\r\n";
    }
    // Uppercase hexadecimal without padding. The unsigned cast prints -1 as FFFFFFFF.
    void dxfHex(int gc, int value) const override {
        Code(gc);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0X", static_cast<unsigned>(value));
        m_text += buf;
        m_text += "\r\n";
    }
    // A null pointer is written as an empty value line.
    void dxfString(int gc, const char* value) const override {
        Code(gc);
        m_text += value ? value : "";
        m_text += "\r\n";
    }
    void dxfString(int gc, const std::string& value) const override {
        Code(gc);
        m_text += value;
        m_text += "\r\n";
    }

private:
    // Each group starts by letting the file flush a full buffer, so a flush never splits a code
    // from its value. The code is right-aligned to three characters: 9 becomes "  9", 70 becomes "
    // 70" and 100 stays "100".
    void Code(int gc) const {
        m_file.FlushIfFull();
        if (gc < 10) m_text += "  ";
        else if (gc < 100) m_text += ' ';
        m_text += std::to_string(gc);
        m_text += "\r\n";
    }
    ReplacingFile& m_file;
    std::string& m_text;
};

// The extra variables go into the header section that dxflib's writeHeader leaves open, and that
// section is closed here. Extents are written only for a non-empty drawing, with z set to 0.
void WriteHeader(DL_Dxf& dxf, DL_WriterA& dw, const CadDrawing& drawing) {
    dxf.writeHeader(dw);
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, "ANSI_1254");
    dw.dxfString(9, "$PDMODE");
    dw.dxfInt(70, drawing.PointMode());
    dw.dxfString(9, "$PDSIZE");
    dw.dxfReal(40, drawing.PointSize());
    const CadExtents& ext = drawing.Extents();
    if (!ext.empty) {
        dw.dxfString(9, "$EXTMIN");
        dw.dxfReal(10, ext.minX);
        dw.dxfReal(20, ext.minY);
        dw.dxfReal(30, 0.0);
        dw.dxfString(9, "$EXTMAX");
        dw.dxfReal(10, ext.maxX);
        dw.dxfReal(20, ext.maxY);
        dw.dxfReal(30, 0.0);
    }
    dw.sectionEnd();
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, const CadDrawing& drawing,
                 const std::vector<std::string>& layerNames) {
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(1);
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    // When the drawing has no layer "0", one is written first with colour 7, and the table count
    // includes it.
    const bool hasZero = drawing.FindLayer("0") >= 0;
    dw.tableLayers(static_cast<int>(drawing.Layers().size()) + (hasZero ? 0 : 1));
    if (!hasZero)
        dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
    for (size_t i = 0; i < drawing.Layers().size(); ++i)
        dxf.writeLayer(dw, DL_LayerData(layerNames[i], 0),
                       DL_Attributes("", drawing.Layers()[i].colour, 0, "CONTINUOUS", 1.0));
    dw.tableEnd();
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, 1.0, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dw.sectionEnd();
}

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const CadDrawing& drawing,
                   const std::vector<std::string>& layerNames) {
    dw.sectionEntities();
    std::vector<DL_Attributes> attributes;
    // There is one attribute set per layer, in the order of layerNames, so CadEntity::layer
    // indexes it directly. Colour 256 is BYLAYER, so entities take their layer's colour.
    for (const std::string& name : layerNames) attributes.emplace_back(name, 256, -1, "BYLAYER", 1.0);
    for (const CadEntity& e : drawing.Entities()) {
        const DL_Attributes& a = attributes[static_cast<size_t>(e.layer)];
        switch (e.kind) {
        case CadEntityKind::Point:
            dxf.writePoint(dw, DL_PointData(e.x1, e.y1, 0.0), a);
            break;
        case CadEntityKind::Line:
            dxf.writeLine(dw, DL_LineData(e.x1, e.y1, 0.0, e.x2, e.y2, 0.0), a);
            break;
        case CadEntityKind::Text:
            // The insertion and alignment points are the same. The text is encoded to code page
            // 1254, matching $DWGCODEPAGE.
            dxf.writeText(dw,
                          DL_TextData(e.x1, e.y1, 0.0, e.x1, e.y1, 0.0, e.height, 1.0, 0, 0, 0,
                                      EncodeCp1254(drawing.TextOf(e)), "STANDARD", 0.0),
                          a);
            break;
        }
    }
    dw.sectionEnd();
}

}  // namespace

bool DxfWriter::Write(const CadDrawing& drawing, const std::string& path, std::string& reason) {
    std::vector<std::string> layerNames;
    // Names are encoded once, so the LAYER table and the entities use identical bytes.
    for (const CadLayer& l : drawing.Layers()) layerNames.push_back(EncodeCp1254(l.name));
    ReplacingFile file;
    if (!file.Open(path, reason)) return false;
    DL_Dxf dxf;
    // Sets the version dxflib writes for; its own file writer is not used.
    delete dxf.out("/dev/null", DL_Codes::AC1009);
    BufferWriter dw(DL_Codes::AC1009, file);
    WriteHeader(dxf, dw, drawing);
    WriteTables(dxf, dw, drawing, layerNames);
    dw.sectionBlocks();
    dw.sectionEnd();
    WriteEntities(dxf, dw, drawing, layerNames);
    dw.dxfEOF();
    // The file at path is replaced only here. On any earlier failure it stays as it was.
    return file.Commit(reason);
}
