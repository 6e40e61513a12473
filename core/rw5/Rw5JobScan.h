// The one reading of a whole job file that tells what it is and how many points it can make: whether it
// names the maker (or one of its receivers), whether it holds an RTK method line, the depth sounder it
// names, and the count of points every limit of the program is measured on (the import's, the project
// open's and the project save's), so that all of them count a job the same way.
#pragma once
#include <cstddef>
#include <string>

class Rw5LineReader;

struct Rw5JobScan {
    bool maker = false;   // a piece names "Vemira", "VEMIRA", "ZR100" or "ZR200"
    bool rtk = false;     // a piece holds "--RTK Method:"
    bool depth = false;   // a piece holds "--Depth Sounder:"
    std::string sounder;  // the depth sounder the last such piece names
    // The points an import of the file can build at most: the pieces that start with a reference point
    // or rover record, and the two points a network job may be given besides them ("0000" and "$CORS$").
    size_t points = 0;
};

// Reads the text from its start to its end once. A read that fails ends the scan with what was found
// before it (the import, if the file gets that far, stops at the line with its message).
Rw5JobScan ScanRw5Job(Rw5LineReader& text);
