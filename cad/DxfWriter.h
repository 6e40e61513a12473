// Writes a drawing as a DXF file through dxflib: AutoCAD R12 (AC1009) ASCII, names in code page 1254
// ($DWGCODEPAGE ANSI_1254), the point mode and size in the header ($PDMODE, $PDSIZE), the drawing's layers
// in the LAYER table and its entities as POINT, TEXT and LINE in drawing order. Coordinates are written
// with the fewest digits that read back to the same double (exact to the last bit). Lines end CR LF.
#pragma once
#include <string>

class CadDrawing;

class DxfWriter {
public:
    // Writes into a temporary file beside path that replaces path only when the whole file was written.
    // False with the reason when it could not be written; an existing file at path is then unchanged.
    static bool Write(const CadDrawing& drawing, const std::string& path, std::string& reason);
};
