// The one reading of a whole job file that tells what it is and how many points it can make: whether it
// names the maker (or one of its receivers), whether it holds an RTK method line, the depth sounder it
// names, and the count of points every limit of the program is measured on (the import's, the project
// open's and the project save's), so that all of them count a job the same way.
//
// The file is read piece by piece as the import reads it (BufferLine.h: every line cut into pieces of at
// most 199 characters, each piece handled as a line of its own), from its first byte to its last, whatever
// its size, holding no more than the line reader does. A word is found where a piece holds it whole; one
// cut by the end of a piece is not there, for the scan as for the import.
#pragma once
#include <cstddef>
#include <string>

class Rw5LineReader;

struct Rw5JobScan {
    bool maker = false;   // a piece holds "Vemira", "VEMIRA", "ZR100" or "ZR200"
    bool rtk = false;     // a piece holds "--RTK Method:"
    bool depth = false;   // a piece holds "--Depth Sounder:"
    std::string sounder;  // the depth sounder the last such piece names
    // The points an import of the file can build at most: one for every piece, wherever it stands in its
    // line and wherever in the file, that starts with a reference point or rover record ("BP,PN",
    // "GPS,PN"), and two more when a piece that starts with "--RTK Method:" names a network link (the
    // "0000" reference point a network job gets when its first rover comes before any reference point,
    // and its "$CORS$" point). The import builds a point only from such a piece (the header's reference
    // point and the body's records alike; a point merged away later or a rover set aside for want of a
    // reference point was built too), so it never builds more; a radio job whose records stand in its body
    // builds exactly this many.
    size_t points = 0;
};

// Reads the text from its start to its end once. A read that fails ends the scan with what was found
// before it (the import, if the file gets that far, stops at the line with its message).
Rw5JobScan ScanRw5Job(Rw5LineReader& text);
